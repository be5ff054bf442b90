/*
 * Describes the TIridescentParameters block to the host as class "Iridescent": a light name, a
 * group of the shared AngleColoringFields, a direction mode offered as two codes with their
 * meanings, and a child shader marked kReadsColorOrValue.
 */
#include "host/parameters/ClassDescriptions.h"
#include "host/parameters/FieldBuilder.h"
#include "host/parameters/SharedFields.h"
#include "shaders/Iridescent.h"

ClassParameters IridescentParameters()
{
  using T = TIridescentParameters;
  return DescribeBlock<T>("Iridescent", {Field("fLightName", &T::fLightName),
                                         Group("fColoring", &T::fColoring, AngleColoringFields()),
                                         Code("fDirectionMode", &T::fDirectionMode,
                                              {{"RFVT", "the fixed direction, as any code but OBJT"},
                                               {"OBJT", "the direction towards fLightName"}}),
                                         Child("fShader", &T::fShader, kReadsColorOrValue)});
}
