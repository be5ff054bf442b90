#pragma once

#include <concepts>

#include "platform/kit/MCTypes.h"
#include "platform/kit/TMCColorRGB.h"

// A colour as hue, lightness and saturation in the double-hexcone model of
// Foley and van Dam. The hue is a fraction of a turn in [0, 1), red at 0.
struct TMCColorHLS
{
  real32 H = 0;
  real32 L = 0;
  real32 S = 0;

  friend constexpr bool operator==(const TMCColorHLS&, const TMCColorHLS&) = default;
};

// A grey (three equal channels) has hue 0 and saturation 0.
TMCColorHLS RGBToHLS(const TMCColorRGB& color);

// Saturation 0 gives the grey of lightness L, whatever the hue.
TMCColorRGB HLSToRGB(const TMCColorHLS& color);

// One channel of the hexcone model's HLS-to-RGB step: m1 and m2 as the model
// sets them from lightness and saturation, `hue` the channel's hue in degrees,
// brought once round the circle when it lies outside [0, 360]. Every step is
// taken in the precision of `Real`.
template <std::floating_point Real>
Real HueToChannel(Real m1, Real m2, Real hue)
{
  if (hue < 0)
    hue += 360;
  else if (hue > 360)
    hue -= 360;
  if (hue < 60)
    return m1 + (m2 - m1) * hue / 60;
  if (hue < 180)
    return m2;
  if (hue < 240)
    return m1 + (m2 - m1) * (240 - hue) / 60;
  return m1;
}
