#pragma once

#include "platform/kit/MCTypes.h"

// Three real32 coordinates: a point, a direction or a per-axis scale.
struct TVector3
{
  real32 x = 0;
  real32 y = 0;
  real32 z = 0;

  static const TVector3 kZero;

  constexpr TVector3& operator+=(const TVector3& other)
  {
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
  }

  constexpr TVector3& operator*=(real32 factor)
  {
    x *= factor;
    y *= factor;
    z *= factor;
    return *this;
  }

  friend constexpr bool operator==(const TVector3&, const TVector3&) = default;
};

inline constexpr TVector3 TVector3::kZero{0, 0, 0};

static_assert(sizeof(TVector3) == 12);

constexpr TVector3 operator-(const TVector3& a, const TVector3& b)
{
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Products and sums in double precision: callers decide where to round.
constexpr real64 DotProduct(const TVector3& a, const TVector3& b)
{
  return static_cast<real64>(a.x) * b.x + static_cast<real64>(a.y) * b.y + static_cast<real64>(a.z) * b.z;
}

constexpr real64 SquaredLength(const TVector3& v)
{
  return DotProduct(v, v);
}
