#pragma once

#include "platform/kit/MCTypes.h"

// A colour in CIE XYZ, relative to a white of Y = 1.
struct TColorXYZ
{
  real32 X = 0;
  real32 Y = 0;
  real32 Z = 0;

  friend constexpr bool operator==(const TColorXYZ&, const TColorXYZ&) = default;
};

static_assert(sizeof(TColorXYZ) == 12);
