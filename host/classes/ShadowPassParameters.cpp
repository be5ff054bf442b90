#include "host/classes/ClassDescriptions.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Shadow_pass.h"

ClassParameters ShadowPassParameters()
{
  using T = TShadowPassParameters;
  return DescribeBlock<T>("Shadow_pass",
                          {Field("fTransparent", &T::fTransparent), Child("fShader", &T::fShader, kReadsAnyEvaluation)},
                          {Reserved("fPadding", &T::fPadding)});
}
