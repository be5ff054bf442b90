#pragma once

#include "platform/kit/MCTypes.h"

// Three real32 coordinates: a point, a direction or a per-axis scale.
struct TVector3
{
  real32 x = 0;
  real32 y = 0;
  real32 z = 0;

  static const TVector3 kZero;

  friend constexpr bool operator==(const TVector3&, const TVector3&) = default;
};

inline constexpr TVector3 TVector3::kZero{0, 0, 0};

static_assert(sizeof(TVector3) == 12);
