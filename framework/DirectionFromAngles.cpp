/*
 * Builds a unit direction from an azimuth and an elevation in degrees by turning a point on the X
 * axis with two rotation matrices, then normalising.
 */
#include "framework/DirectionFromAngles.h"

#include <cmath>

#include "framework/Angles.h"
#include "platform/kit/TMatrix33.h"

namespace {

struct TCosineSine
{
  real32 cosine;
  real32 sine;
};

// Cosine and sine are computed in double from the rounded degree factor, then rounded to real32
// for the matrix entries.
TCosineSine CosineSineOfDegrees(real32 degrees)
{
  const real64 radians = degrees * kRadiansPerDegree;
  return {static_cast<real32>(std::cos(radians)), static_cast<real32>(std::sin(radians))};
}

} // namespace

TVector3 DirectionFromAngles(real32 azimuth, real32 elevation)
{
  // The start's length does not matter: the result is normalised.
  TVector3 direction{0.5f, 0, 0};
  const auto [ce, se] = CosineSineOfDegrees(elevation);
  // The vector multiplies the matrix from the left, so (0.5, 0, 0) becomes half of row 0. At
  // elevation 90 that is about (0, 0, 0.5).
  direction = direction * TMatrix33{{{{ce, 0, se}, {0, 1, 0}, {-se, 0, ce}}}};
  const auto [ca, sa] = CosineSineOfDegrees(azimuth);
  direction = direction * TMatrix33{{{{ca, -sa, 0}, {sa, ca, 0}, {0, 0, 1}}}};
  Normalize(direction);
  return direction;
}
