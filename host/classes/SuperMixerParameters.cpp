#include "host/classes/ClassDescriptions.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Super_mixer.h"

ClassParameters SuperMixerParameters()
{
  using T = TSuperMixerParameters;
  return DescribeBlock<T>("Super_mixer",
                          {Code("fControlMode", &T::fControlMode, ShiftCodes()),
                           Code("fMixMode", &T::fMixMode,
                                {{"MXMD", "mix the children whose range holds the control"},
                                 {"ADMD", "add every child, whatever the ranges"}}),
                           Group("fMixing", &T::fMixing, RangeMixingFields()),
                           Child("fShaders", &T::fShaders, kReadsColorOrValue)});
}
