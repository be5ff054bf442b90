#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/kit/MCTypes.h"

// Three real32 coordinates: a point, a direction or a per-axis scale.
//
// Every operation below computes in double precision and stores the result
// as real32, as the host kit does; the dot product and the lengths answer
// the double itself so that callers decide where to round.
struct TVector3
{
  real32 x = 0;
  real32 y = 0;
  real32 z = 0;

  static const TVector3 kZero;

  constexpr TVector3& operator+=(const TVector3& other)
  {
    x = static_cast<real32>(static_cast<real64>(x) + other.x);
    y = static_cast<real32>(static_cast<real64>(y) + other.y);
    z = static_cast<real32>(static_cast<real64>(z) + other.z);
    return *this;
  }

  constexpr TVector3& operator-=(const TVector3& other)
  {
    x = static_cast<real32>(static_cast<real64>(x) - other.x);
    y = static_cast<real32>(static_cast<real64>(y) - other.y);
    z = static_cast<real32>(static_cast<real64>(z) - other.z);
    return *this;
  }

  constexpr TVector3& operator*=(real32 factor)
  {
    x = static_cast<real32>(static_cast<real64>(x) * factor);
    y = static_cast<real32>(static_cast<real64>(y) * factor);
    z = static_cast<real32>(static_cast<real64>(z) * factor);
    return *this;
  }

  friend constexpr bool operator==(const TVector3&, const TVector3&) = default;
};

inline constexpr TVector3 TVector3::kZero{0, 0, 0};

static_assert(sizeof(TVector3) == 12);

constexpr TVector3 operator+(TVector3 a, const TVector3& b)
{
  return a += b;
}

constexpr TVector3 operator-(TVector3 a, const TVector3& b)
{
  return a -= b;
}

constexpr TVector3 operator-(const TVector3& v)
{
  return {-v.x, -v.y, -v.z};
}

constexpr TVector3 operator*(TVector3 v, real32 factor)
{
  return v *= factor;
}

constexpr TVector3 operator*(real32 factor, TVector3 v)
{
  return v *= factor;
}

constexpr real64 DotProduct(const TVector3& a, const TVector3& b)
{
  return static_cast<real64>(a.x) * b.x + static_cast<real64>(a.y) * b.y + static_cast<real64>(a.z) * b.z;
}

constexpr TVector3 CrossProduct(const TVector3& a, const TVector3& b)
{
  return {static_cast<real32>(static_cast<real64>(a.y) * b.z - static_cast<real64>(a.z) * b.y),
          static_cast<real32>(static_cast<real64>(a.z) * b.x - static_cast<real64>(a.x) * b.z),
          static_cast<real32>(static_cast<real64>(a.x) * b.y - static_cast<real64>(a.y) * b.x)};
}

constexpr real64 SquaredLength(const TVector3& v)
{
  return DotProduct(v, v);
}

inline real64 Length(const TVector3& v)
{
  return std::sqrt(SquaredLength(v));
}

// The distance between two points, |a − b|, with the differences taken in
// double as well, so that only the result rounds.
inline real64 Distance(const TVector3& a, const TVector3& b)
{
  const real64 dx = static_cast<real64>(a.x) - b.x;
  const real64 dy = static_cast<real64>(a.y) - b.y;
  const real64 dz = static_cast<real64>(a.z) - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Scales `v` to length 1 when its length is above `threshold`, and answers
// whether it did; a shorter vector, a zero one included, stays as it is.
inline bool Normalize(TVector3& v, real64 threshold = 0)
{
  const real64 length = Length(v);
  if (!(length > threshold))
    return false;
  v = {static_cast<real32>(v.x / length), static_cast<real32>(v.y / length), static_cast<real32>(v.z / length)};
  return true;
}

// The angle between two vectors in radians: acos(a·b / (|a| |b|)) in double,
// with the quotient kept within [−1, 1] so that rounding on nearly parallel
// vectors cannot take the arc cosine out of its domain. None where no angle
// is defined: a vector of zero length, or one that is not finite.
inline std::optional<real64> AngleBetween(const TVector3& a, const TVector3& b)
{
  const real64 lengths = Length(a) * Length(b);
  if (!(lengths > 0))
    return std::nullopt;
  const real64 cosine = DotProduct(a, b) / lengths;
  if (std::isnan(cosine))
    return std::nullopt;
  return std::acos(std::clamp(cosine, -1.0, 1.0));
}
