#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Super_mixer.h"

// The contact sheet's sets: a ramp along u as the control, five coloured
// children spread over its range, whose flat colours it mixes.
ClassParameters SuperMixerParameters()
{
  using T = TSuperMixerParameters;
  return DescribeClass<T>("Super_mixer", kSuperMixerClassId, BlockSizeTold::Yes,
                          {Code("fControlMode", &T::fControlMode, ShiftCodes()),
                           Code("fMixMode", &T::fMixMode,
                                {{"MXMD", "mix the children whose range holds the control"},
                                 {"ADMD", "add every child, whatever the ranges"}}),
                           Group("fMixing", &T::fMixing, RangeMixingFields()),
                           Child("fShaders", &T::fShaders, kReadsColorOrValue)});
}
