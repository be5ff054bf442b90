#pragma once

#include <numbers>

#include "platform/kit/MCTypes.h"

// A right angle in radians, in double precision and as the nearest real32
// (a hair above π/2).
inline constexpr real64 kRightAngle = std::numbers::pi / 2;
inline constexpr real32 kRightAngleReal32 = static_cast<real32>(kRightAngle);

// Degrees to radians as the colour ramp and the direction angles convert them.
inline constexpr real64 kRadiansPerDegree = 0.0174532925199433;

// Radians to degrees as the spoke angles convert them: this rounded factor,
// not 180 / π.
inline constexpr real64 kDegreesPerRadian = 57.2957795130823;

// An angle in radians as real32 degrees: θ × 180 / π in double.
inline real32 DegreesFromRadians(real64 radians)
{
  return static_cast<real32>(radians * 180.0 / std::numbers::pi);
}
