#pragma once

#include "platform/kit/TMCColorRGB.h"
#include "platform/kit/TMCColorRGBA.h"

// The grey a colour reads as: 0.3 R + 0.59 G + 0.11 B, in double precision,
// stored as real32.
inline real32 Luminance(const TMCColorRGBA& color)
{
  return static_cast<real32>(0.3 * static_cast<real64>(color.R) + 0.59 * static_cast<real64>(color.G) +
                             0.11 * static_cast<real64>(color.B));
}

inline real32 Luminance(const TMCColorRGB& color)
{
  return Luminance(TMCColorRGBA{color.R, color.G, color.B, 0});
}
