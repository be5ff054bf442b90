#pragma once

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
