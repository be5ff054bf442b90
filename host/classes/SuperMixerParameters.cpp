/*
 * Describes the Super_mixer class's block: how the control percent is found, whether range
 * children are mixed by range or all added, the shared range-mixing group, and the child slots
 * named by RangeMixerRoles, which are read for a colour or a value.
 */
#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Super_mixer.h"

// The contact sheet's sets: a ramp along u as the control, five coloured
// children spread over its range, whose flat colours it mixes.
ClassParameters SuperMixerParameters()
{
  using T = TSuperMixerParameters;
  // fControlMode takes the SMMX/SHMX choice shared through ShiftCodes, while fMixMode's two codes
  // are listed here; Super_mixer_top describes no mix mode.
  return DescribeClass<T>(
    "Super_mixer", kSuperMixerClassId, BlockSizeTold::Yes,
    {Code("fControlMode", &T::fControlMode, ShiftCodes())
       .Words("Control mode", "The control child's value as the control percent, or that shifted by the shift child",
              Unit::kNone),
     Code("fMixMode", &T::fMixMode,
          {{"MXMD", "mix the children whose range holds the control"},
           {"ADMD", "add every child, whatever the ranges"}})
       .Words("Mix mode", "Mix the range children whose range holds the control percent, or add them all",
              Unit::kNone),
     Group("fMixing", &T::fMixing, RangeMixingFields())
       .Words("Mixing", "The ranges, how matching children fade and how the shift moves the control", Unit::kNone),
     Child("fShaders", &T::fShaders, kReadsColorOrValue)
       .Words("Children", "The control child, whose value in percent chooses, the shift child and ten range children",
              Unit::kNone)
       .Roles(RangeMixerRoles())});
}
