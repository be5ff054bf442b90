/*
 * Samples the seven-key colour ramp in two passes: first each key's weight at the angle, then the
 * weighted sum of the key colours, capped per channel.
 */
#include "framework/ColorRamp.h"

#include <algorithm>
#include <cmath>

TColorRampSample SampleColorRamp(const TColorKeys& keys, real32 angle, bool oneWidth, bool clampLastKey)
{
  TColorRampSample sample;
  for (std::size_t i = 0; i < kColorKeyCount; ++i)
  {
    const real32 width = oneWidth ? keys[0].fKeyWidth : keys[i].fKeyWidth;
    const auto keyAngle = static_cast<real32>(keys[i].fKeyAngle * kRadiansPerDegree);
    sample.weights[i] = std::max(0.0f, 1.0f - width * std::fabs(angle - keyAngle));
  }
  // This test is made in double against the key's angle in double radians, not against the real32
  // keyAngle the weights used.
  if (clampLastKey && static_cast<real64>(angle) >= keys.back().fKeyAngle * kRadiansPerDegree)
    sample.weights.back() = 1.0f;

  sample.color = {0, 0, 0};
  for (std::size_t i = 0; i < kColorKeyCount; ++i)
  {
    sample.color.R += sample.weights[i] * keys[i].fKeyColor.R;
    sample.color.G += sample.weights[i] * keys[i].fKeyColor.G;
    sample.color.B += sample.weights[i] * keys[i].fKeyColor.B;
  }
  // Only an upper cap applies, after summing: keys whose weights overlap can push a channel past
  // 1. For example, weights 1 and 0.6 on reds 1 and 0.5 give 1.3, which becomes 1.
  sample.color.R = std::min(sample.color.R, 1.0f);
  sample.color.G = std::min(sample.color.G, 1.0f);
  sample.color.B = std::min(sample.color.B, 1.0f);
  return sample;
}
