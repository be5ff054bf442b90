#include "platform/kit/TMCColorHLS.h"

#include <algorithm>

namespace {

// The hue in turns, for a colour whose largest and smallest channels differ.
real32 HueOf(const TMCColorRGB& color, real64 largest, real64 spread)
{
  real64 sextant = 0;
  if (color.R == largest)
    sextant = (color.G - color.B) / spread;
  else if (color.G == largest)
    sextant = 2 + (color.B - color.R) / spread;
  else
    sextant = 4 + (color.R - color.G) / spread;
  real64 turns = sextant / 6;
  if (turns < 0)
    turns += 1;
  // A hue just below a full turn can round up to 1: that is red again.
  const auto hue = static_cast<real32>(turns);
  return hue < 1 ? hue : 0;
}

} // namespace

TMCColorHLS RGBToHLS(const TMCColorRGB& color)
{
  const real64 largest = std::max({color.R, color.G, color.B});
  const real64 smallest = std::min({color.R, color.G, color.B});
  const real64 lightness = (largest + smallest) / 2;
  if (largest == smallest)
    return {0, static_cast<real32>(lightness), 0};

  const real64 spread = largest - smallest;
  // Channels outside [0, 1] can make the hexcone's denominator 0: such a
  // colour has no saturation the model can give, and counts as unsaturated.
  const real64 denominator = lightness <= 0.5 ? largest + smallest : 2 - largest - smallest;
  const real64 saturation = denominator != 0 ? spread / denominator : 0;
  return {HueOf(color, largest, spread), static_cast<real32>(lightness), static_cast<real32>(saturation)};
}

TMCColorRGB HLSToRGB(const TMCColorHLS& color)
{
  const real64 lightness = color.L;
  const real64 saturation = color.S;
  if (saturation == 0)
    return {color.L, color.L, color.L};

  const real64 m2 = lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
  const real64 m1 = 2 * lightness - m2;
  const real64 hue = static_cast<real64>(color.H) * 360;
  return {static_cast<real32>(HueToChannel(m1, m2, hue + 120)), static_cast<real32>(HueToChannel(m1, m2, hue)),
          static_cast<real32>(HueToChannel(m1, m2, hue - 120))};
}
