#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Super_mixer_top.h"

// The contact sheet's sets: a ramp along u as the control, five coloured
// children spread over its range. Their shading is their colour lit as a
// material, which this mixer of whole shadings shows where a mixer of colours
// shows the flat colours.
ClassParameters SuperMixerTopParameters()
{
  using T = TSuperMixerTopParameters;
  return DescribeClass<T>(
    "Super_mixer_top", kSuperMixerTopClassId, BlockSizeTold::Yes,
    {Code("fControlMode", &T::fControlMode, ShiftCodes())
       .Words("Control mode", "The control child's value as the control percent, or that shifted by the shift child",
              Unit::kNone),
     Group("fMixing", &T::fMixing, RangeMixingFields())
       .Words("Mixing", "The ranges, how matching children fade and how the shift moves the control", Unit::kNone),
     Child("fShaders", &T::fShaders, kReadsAnyEvaluation)
       .Words("Children",
              "The control child, whose value in percent chooses, the shift child and ten range children, whose "
              "full shadings are mixed",
              Unit::kNone)
       .Roles(RangeMixerRoles())});
}
