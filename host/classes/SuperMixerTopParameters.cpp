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
  return DescribeClass<T>("Super_mixer_top", kSuperMixerTopClassId, BlockSizeTold::Yes,
                          {Code("fControlMode", &T::fControlMode, ShiftCodes()),
                           Group("fMixing", &T::fMixing, RangeMixingFields()),
                           Child("fShaders", &T::fShaders, kReadsAnyEvaluation)});
}
