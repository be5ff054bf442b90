#pragma once

#include "platform/kit/MCTypes.h"

// A colour of three real32 channels.
struct TMCColorRGB
{
  real32 R = 0;
  real32 G = 0;
  real32 B = 0;

  constexpr TMCColorRGB& operator+=(const TMCColorRGB& other)
  {
    R += other.R;
    G += other.G;
    B += other.B;
    return *this;
  }

  constexpr TMCColorRGB& operator*=(real32 factor)
  {
    R *= factor;
    G *= factor;
    B *= factor;
    return *this;
  }

  // No guard against 0: every caller divides by a value it has checked.
  constexpr TMCColorRGB& operator/=(real32 divisor)
  {
    R /= divisor;
    G /= divisor;
    B /= divisor;
    return *this;
  }

  friend constexpr bool operator==(const TMCColorRGB&, const TMCColorRGB&) = default;
};

static_assert(sizeof(TMCColorRGB) == 12);

constexpr TMCColorRGB operator*(TMCColorRGB color, real32 factor)
{
  return color *= factor;
}

constexpr TMCColorRGB operator/(TMCColorRGB color, real32 divisor)
{
  return color /= divisor;
}
