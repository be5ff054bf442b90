#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "module/BuiltInClasses.h"
#include "shaders/Shadow_pass.h"

ClassParameters ShadowPassParameters()
{
  using T = TShadowPassParameters;
  return DescribeClass<T>("Shadow_pass", BuiltInClass::ShadowPass, BlockSizeTold::Yes,
                          {Field("fTransparent", &T::fTransparent), Child("fShader", &T::fShader, kReadsAnyEvaluation)},
                          {Reserved("fPadding", &T::fPadding)});
}
