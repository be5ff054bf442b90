/*
 * Describes TSuperMixerTopParameters as class "Super_mixer_top": a control mode offered as the
 * shared shift codes, a group of the shared range-mixing fields, and child shaders marked
 * kReadsAnyEvaluation.
 */
#include "host/parameters/ClassDescriptions.h"
#include "host/parameters/FieldBuilder.h"
#include "host/parameters/SharedFields.h"
#include "shaders/Super_mixer_top.h"

ClassParameters SuperMixerTopParameters()
{
  using T = TSuperMixerTopParameters;
  return DescribeBlock<T>("Super_mixer_top", {Code("fControlMode", &T::fControlMode, ShiftCodes()),
                                              Group("fMixing", &T::fMixing, RangeMixingFields()),
                                              Child("fShaders", &T::fShaders, kReadsAnyEvaluation)});
}
