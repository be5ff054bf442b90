#pragma once

#include "platform/kit/MCTypes.h"

// A colour in CIELAB: L* from 0 (black) to 100 (the reference white).
struct TColorLab
{
  real32 L = 0;
  real32 a = 0;
  real32 b = 0;

  friend constexpr bool operator==(const TColorLab&, const TColorLab&) = default;
};

static_assert(sizeof(TColorLab) == 12);
