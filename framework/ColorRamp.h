#pragma once

#include <array>

#include "framework/Angles.h"
#include "framework/TColorKey.h"
#include "platform/kit/MCTypes.h"
#include "platform/kit/TMCColorRGB.h"

// The colour a seven-key ramp gives at an angle, with each key's weight.
struct TColorRampSample
{
  std::array<real32, kColorKeyCount> weights{};
  TMCColorRGB color;
};

// Each key weighs max(0, 1 − w × |angle − k|), k its angle in radians and w
// its width, or key 0's width for every key when `oneWidth`. With
// `clampLastKey`, every angle from the last key's on gives that key full
// weight. The colour is the weighted sum of the keys' colours, each channel
// limited to 1 from above. `angle` is in radians.
TColorRampSample SampleColorRamp(const TColorKeys& keys, real32 angle, bool oneWidth, bool clampLastKey);
