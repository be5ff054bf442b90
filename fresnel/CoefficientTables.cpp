/*
 * Samples the s and p Fresnel coefficients at evenly spaced angles over [0, pi] and reads them
 * back at any angle, mixing the two tables by the s-polarised percentage. FillCoefficientTables
 * must fill both tables before LookupCoefficient reads them, and SamplePosition inverts
 * SampleAngle.
 */
#include "fresnel/CoefficientTables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/IntegerArithmetic.h"

namespace {

constexpr real64 kLastSample = kCoefficientSampleCount - 1;

// The sample position of an angle, kept on the tables.
real64 SamplePosition(real32 angle)
{
  const real32 pi = std::numbers::pi_v<real32>;
  const real32 onTables = std::isnan(angle) ? 0.0f : std::clamp(angle, 0.0f, pi);
  // The clamp uses single-precision pi, which lies slightly above the double one, so the position
  // can pass 1023 by a hair; the min keeps it on the table. An angle of pi/2 gives 511.5.
  return std::min(static_cast<real64>(onTables) * kLastSample / std::numbers::pi, kLastSample);
}

real32 Interpolated(const TCoefficientTable& table, std::size_t i, std::size_t j, real32 w)
{
  return table[i] + (table[j] - table[i]) * w;
}

real32 StoredCoefficient(TComplex coefficient)
{
  const real32 value = RealPart(coefficient);
  return std::isnan(value) ? 0.0f : value;
}

} // namespace

real32 SampleAngle(std::size_t i)
{
  return static_cast<real32>(static_cast<real64>(i) * std::numbers::pi / kLastSample);
}

void FillCoefficientTables(const TFresnelMedia& media, TCoefficient s, TCoefficient p, TCoefficientTable& sTable,
                           TCoefficientTable& pTable)
{
  for (std::size_t i = 0; i < kCoefficientSampleCount; ++i)
  {
    const TComplex angle{SampleAngle(i), 0};
    sTable[i] = StoredCoefficient(s(media, angle));
    pTable[i] = StoredCoefficient(p(media, angle));
  }
}

int32 RoundHalfUp(real32 x)
{
  const real64 value = x;
  return TruncateToInt32(value - std::trunc(value) >= 0.5 ? std::ceil(value) : std::floor(value));
}

real32 LookupCoefficient(const TCoefficientTable& sTable, const TCoefficientTable& pTable, real32 sPercent,
                         real32 angle)
{
  const real64 x = SamplePosition(angle);
  const auto i = static_cast<std::size_t>(x);
  // At the last sample j stays i and w is 0, so nothing past the end is read.
  const std::size_t j = i + 1 < kCoefficientSampleCount ? i + 1 : i;
  const real32 w = static_cast<real32>(x) - static_cast<real32>(i);

  // For 30 percent s-polarised light, p is 0.7 and s is 0.3.
  const real64 p = static_cast<real64>(100.0f - sPercent) / 100.0;
  const real64 s = static_cast<real64>(sPercent) / 100.0;
  const auto mixed = static_cast<real32>(p * Interpolated(pTable, i, j, w) + s * Interpolated(sTable, i, j, w));
  if (mixed >= 0 && mixed <= 1)
    return mixed;

  // A position of 511.5 has fraction 0.5 and takes sample 512.
  const auto k = static_cast<std::size_t>(RoundHalfUp(static_cast<real32>(x)));
  const std::size_t nearest = std::min(k, kCoefficientSampleCount - 1);
  return static_cast<real32>(p * pTable[nearest] + s * sTable[nearest]);
}
