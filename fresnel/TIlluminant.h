#pragma once

#include "platform/kit/MCTypes.h"

// The light that spectral colours are seen under. A temperature chosen from
// the presets gives D65 tilted by the blackbody spectrum of that temperature;
// an entered one (fCustomTemperature) gives the blackbody spectrum alone.
// Either is relative to 6500 K, where the tilt vanishes.
struct TIlluminant
{
  real32 fTemperature = 0; // kelvin
  bool fCustomTemperature = false;
};
