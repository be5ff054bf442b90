/*
 * Describes the Iridescent class's parameter block for the host: a light's name, the shared
 * angle-colouring group, the direction mode and the child that shifts the angle.
 */
#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Iridescent.h"

ClassParameters IridescentParameters()
{
  using T = TIridescentParameters;
  // The colouring group is built with RampOrGrey, so its ramp and direction fields keep their own
  // help. fLightName counts only under OBJT; every other code measures from the fixed direction.
  return DescribeClass<T>(
    "Iridescent", kIridescentClassId, BlockSizeTold::Yes,
    {Field("fLightName", &T::fLightName)
       .Words("Light", "Name of the scene element the towards-element direction points at", Unit::kNone),
     Group("fColoring", &T::fColoring, AngleColoringFields(AngleColoringUse::RampOrGrey))
       .Words("Colouring",
              "How the angle between the normal and the direction is taken and shown, on the ramp or as a grey",
              Unit::kNone),
     Code("fDirectionMode", &T::fDirectionMode,
          {{"RFVT", "the fixed direction, as any code but OBJT"}, {"OBJT", "the direction towards fLightName"}})
       .Words("Direction", "Measure the angle from the fixed direction, or from the direction towards the light",
              Unit::kNone),
     Child("fShader", &T::fShader, kReadsColorOrValue)
       .Words("Angle shift", "Child whose value shifts the angle, in the shifted angle mode", Unit::kNone)
       .Role("shift")});
}
