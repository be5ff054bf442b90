#pragma once

#include "platform/kit/MCTypes.h"

// Two real32 coordinates (surface u and v, or a pair of values).
struct TVector2
{
  real32 x = 0;
  real32 y = 0;

  friend constexpr bool operator==(const TVector2&, const TVector2&) = default;
};

static_assert(sizeof(TVector2) == 8);
