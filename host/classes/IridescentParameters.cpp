#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Iridescent.h"

ClassParameters IridescentParameters()
{
  using T = TIridescentParameters;
  return DescribeClass<T>(
    "Iridescent", kIridescentClassId, BlockSizeTold::Yes,
    {Field("fLightName", &T::fLightName), Group("fColoring", &T::fColoring, AngleColoringFields()),
     Code("fDirectionMode", &T::fDirectionMode,
          {{"RFVT", "the fixed direction, as any code but OBJT"}, {"OBJT", "the direction towards fLightName"}}),
     Child("fShader", &T::fShader, kReadsColorOrValue)});
}
