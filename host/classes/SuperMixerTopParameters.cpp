#include "host/classes/ClassDescriptions.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Super_mixer_top.h"

ClassParameters SuperMixerTopParameters()
{
  using T = TSuperMixerTopParameters;
  return DescribeBlock<T>("Super_mixer_top", {Code("fControlMode", &T::fControlMode, ShiftCodes()),
                                              Group("fMixing", &T::fMixing, RangeMixingFields()),
                                              Child("fShaders", &T::fShaders, kReadsAnyEvaluation)});
}
