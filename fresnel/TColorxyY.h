#pragma once

#include "platform/kit/MCTypes.h"

// A colour as chromaticity (x, y) and luminance Y.
struct TColorxyY
{
  real32 x = 0;
  real32 y = 0;
  real32 Y = 0;

  friend constexpr bool operator==(const TColorxyY&, const TColorxyY&) = default;
};

static_assert(sizeof(TColorxyY) == 12);
