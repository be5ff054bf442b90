/*
 * Describes TShadowPassParameters as class "Shadow_pass": a transparency field and a child shader
 * marked kReadsAnyEvaluation, with fPadding given as reserved in a second list apart from the
 * fields.
 */
#include "host/parameters/ClassDescriptions.h"
#include "host/parameters/FieldBuilder.h"
#include "host/parameters/SharedFields.h"
#include "shaders/Shadow_pass.h"

ClassParameters ShadowPassParameters()
{
  using T = TShadowPassParameters;
  return DescribeBlock<T>("Shadow_pass",
                          {Field("fTransparent", &T::fTransparent), Child("fShader", &T::fShader, kReadsAnyEvaluation)},
                          {Reserved("fPadding", &T::fPadding)});
}
