#include "fresnel/CorrelatedColorTemperature.h"

#include <cmath>
#include <cstddef>

#include "fresnel/RobertsonTable.h"

namespace {

constexpr int32 kFound = 0;
constexpr int32 kNotFound = -1;

// Below this in X, Y and Z a colour counts as black.
constexpr real64 kBlack = 1e-20;

// A signed distance along the line's normal, in (u, v), as a perpendicular one.
real32 PerpendicularDistance(real32 distance, real32 slope)
{
  return static_cast<real32>(static_cast<real64>(distance) /
                             std::sqrt(1.0 + static_cast<real64>(slope) * static_cast<real64>(slope)));
}

} // namespace

int32 CorrelatedColorTemperature(TColorXYZ colour, real32& temperature)
{
  const real64 x = colour.X;
  const real64 y = colour.Y;
  const real64 z = colour.Z;
  if (x < kBlack && y < kBlack && z < kBlack)
    return kNotFound;
  // Zero only for colours with negative components, which have no (u, v).
  const real64 denominator = x + 15.0 * y + 3.0 * z;
  if (denominator == 0)
    return kNotFound;
  const auto u = static_cast<real32>(4.0 * x / denominator);
  const auto v = static_cast<real32>(6.0 * y / denominator);

  // Walk the lines from the blue end until the colour changes sides (0 counts
  // as the positive side).
  real32 previousDistance = 0;
  for (std::size_t i = 0; i < kIsotemperatureLineCount; ++i) {
    const TIsotemperatureLine& line = uvt[i];
    const real32 distance = (v - line.v) - line.t * (u - line.u);
    if (i > 0 && (distance < 0) != (previousDistance < 0)) {
      const real32 after = PerpendicularDistance(distance, line.t);
      const real32 before = PerpendicularDistance(previousDistance, uvt[i - 1].t);
      const real32 share = before / (before - after);
      temperature = static_cast<real32>(1.0 / static_cast<real64>(rt[i - 1] + share * (rt[i] - rt[i - 1])));
      return kFound;
    }
    previousDistance = distance;
  }
  return kNotFound;
}
