#pragma once

#include <array>
#include <cstddef>

#include "platform/kit/MCTypes.h"

// Robertson's (1968) isotemperature lines, from infinite temperature (0 per
// megakelvin) down to 600 per megakelvin (about 1667 K).
inline constexpr std::size_t kIsotemperatureLineCount = 31;

// Where an isotemperature line crosses the Planckian locus in the CIE 1960
// (u, v) diagram, and the line's slope t.
struct TIsotemperatureLine
{
  real32 u = 0;
  real32 v = 0;
  real32 t = 0;
};

// The reciprocal temperature of each line, in K^-1.
extern const std::array<real32, kIsotemperatureLineCount> rt;

extern const std::array<TIsotemperatureLine, kIsotemperatureLineCount> uvt;
