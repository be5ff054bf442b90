/*
 * Describes the Shadow_pass built-in class's parameter block: a transparency switch, the child
 * passed through and a reserved padding field.
 */
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "module/BuiltInClasses.h"
#include "shaders/Shadow_pass.h"

ClassParameters ShadowPassParameters()
{
  using T = TShadowPassParameters;
  // The class id comes from BuiltInClass rather than ClassIds.h. fPadding goes into the reserved
  // list, so its bytes are accounted for without being offered as a setting.
  return DescribeClass<T>(
    "Shadow_pass", BuiltInClass::ShadowPass, BlockSizeTold::Yes,
    {Field("fTransparent", &T::fTransparent)
       .Words("Transparent", "Give a fully transparent result and leave the child unevaluated", Unit::kNone),
     Child("fShader", &T::fShader, kReadsAnyEvaluation)
       .Words("Source", "Child whose full shading, colour or value passes through", Unit::kNone)
       .Role("input")},
    {Reserved("fPadding", &T::fPadding)});
}
