#include "host/parameters/ClassDescriptions.h"
#include "host/parameters/FieldBuilder.h"
#include "host/parameters/SharedFields.h"
#include "shaders/Shadow_pass.h"

ClassParameters ShadowPassParameters()
{
  using T = TShadowPassParameters;
  return DescribeBlock<T>("Shadow_pass", {Field("fTransparent", &T::fTransparent), Field("fShader", &T::fShader)},
                          {Reserved("fPadding", &T::fPadding)});
}
