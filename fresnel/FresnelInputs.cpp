/*
 * Measures how far a block value moved by absolute distance; two NaNs count as equal, while a NaN
 * against a number counts as infinitely far.
 */
#include "fresnel/FresnelInputs.h"

#include <cmath>

namespace {

real64 Distance(real32 now, real32 before)
{
  if (std::isnan(now) || std::isnan(before))
    return std::isnan(now) == std::isnan(before) ? 0 : std::numeric_limits<real64>::infinity();
  return std::fabs(now - before);
}

} // namespace

bool Differs(real32 now, real32 before)
{
  return Distance(now, before) > 0;
}

bool MovedBy(real32 now, real32 before, real64 tolerance)
{
  // A distance exactly equal to the tolerance counts as moved here but not in MovedBeyond.
  return Distance(now, before) >= tolerance;
}

bool MovedBeyond(real32 now, real32 before, real64 tolerance)
{
  return Distance(now, before) > tolerance;
}
