#include "fresnel/FresnelOptics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "framework/Angles.h"

namespace
{
// A part that is not a number is not beyond: medium 1 stays incident.
bool IsBeyondRightAngle(real32 part)
{
  return part > kRightAngleReal32;
}

// Everything about both media at one angle that the coefficients start from.
struct TBoundary
{
  TComplex incidentIndex;
  TComplex transmittedIndex;
  TComplex incidentPermeability;
  TComplex transmittedPermeability;
  TComplex incidentAngle;
  TComplex refractionAngle;
};

// Snell's law: the quotient of the indices first, then the product with the sine.
TComplex SnellAngle(TComplex incidentIndex, TComplex transmittedIndex, TComplex incidentAngle)
{
  return ComplexArcSin((incidentIndex / transmittedIndex) * ComplexSin(incidentAngle));
}

TBoundary BoundaryAt(const TFresnelMedia& media, TComplex z)
{
  TBoundary boundary{IncidentIndex(media, z),
                     TransmittedIndex(media, z),
                     IncidentPermeability(media, z),
                     TransmittedPermeability(media, z),
                     FoldedAngle(z),
                     {}};
  boundary.refractionAngle = SnellAngle(boundary.incidentIndex, boundary.transmittedIndex, boundary.incidentAngle);
  return boundary;
}

// (n_i / mu_i) cos angle: A with the incident angle, D with the refraction angle.
TComplex IncidentSideTerm(const TBoundary& boundary, TComplex angle)
{
  return ScaledCosine(boundary.incidentIndex, boundary.incidentPermeability, angle);
}

// (n_t / mu_t) cos angle: B with the refraction angle, C with the incident angle.
TComplex TransmittedSideTerm(const TBoundary& boundary, TComplex angle)
{
  return ScaledCosine(boundary.transmittedIndex, boundary.transmittedPermeability, angle);
}

// |(first - second) / (first + second)|^2: (A, B) for s, (C, D) for p.
TComplex Reflectance(TComplex first, TComplex second)
{
  return SquaredModulus((first - second) / (first + second));
}

// |2A / sum|^2 times the ratio of the normal energy flows, which holds no
// permeabilities: sum is A + B for s, C + D for p.
TComplex Transmittance(const TBoundary& boundary, TComplex sum)
{
  const TComplex twiceA =
      ScaledCosine(TComplex{2, 0} * boundary.incidentIndex, boundary.incidentPermeability, boundary.incidentAngle);
  const TComplex flowRatio = ScaledCosine(boundary.transmittedIndex, boundary.incidentIndex, boundary.refractionAngle) /
                             ComplexCos(boundary.incidentAngle);
  return SquaredModulus(twiceA / sum) * flowRatio;
}

// One term B L / (L - C) of the Sellmeier equation, L in square micrometres.
struct TSellmeierTerm
{
  real64 strength;
  real64 resonance;
};

// BK7 crown glass, its published coefficients rounded, in the order summed.
constexpr std::array<TSellmeierTerm, 3> kBK7Terms{{{1.01047, 103.561}, {0.231792, 0.0200179}, {1.03961, 0.0060007}}};

// L is always a real32; no real32 equals a resonance, so no term divides by zero.
static_assert(std::ranges::none_of(kBK7Terms, [](const TSellmeierTerm& term) {
  return static_cast<real64>(static_cast<real32>(term.resonance)) == term.resonance;
}));

// n^2 of BK7, which is negative inside its absorption bands.
real64 SquaredBK7Index(real32 squaredMicrometres)
{
  // A wavelength whose square is beyond real32 reads the far-infrared limit,
  // where each term tends to its strength, rather than infinity over infinity.
  const bool beyondRange = std::isinf(squaredMicrometres);
  real64 sum = 1;
  for (const TSellmeierTerm& term : kBK7Terms)
    sum += beyondRange ? term.strength
                       : term.strength * squaredMicrometres / (squaredMicrometres - term.resonance);
  return sum;
}
}  // namespace

TComplex IncidentIndex(const TFresnelMedia& media, TComplex z)
{
  return {IsBeyondRightAngle(z.re) ? media.fIndex2AtWavelength : media.fIndex1,
          IsBeyondRightAngle(z.im) ? media.fExtinction2AtWavelength : media.fExtinction1};
}

TComplex TransmittedIndex(const TFresnelMedia& media, TComplex z)
{
  return {IsBeyondRightAngle(z.re) ? media.fIndex1 : media.fIndex2AtWavelength,
          IsBeyondRightAngle(z.im) ? media.fExtinction1 : media.fExtinction2AtWavelength};
}

TComplex IncidentPermeability(const TFresnelMedia& media, TComplex z)
{
  return {IsBeyondRightAngle(z.re) ? media.fPermeability2 : media.fPermeability1, 0};
}

TComplex TransmittedPermeability(const TFresnelMedia& media, TComplex z)
{
  return {IsBeyondRightAngle(z.re) ? media.fPermeability1 : media.fPermeability2, 0};
}

TComplex FoldedAngle(TComplex z)
{
  const auto fold = [](real32 part) {
    return IsBeyondRightAngle(part) ? static_cast<real32>(std::numbers::pi - static_cast<real64>(part)) : part;
  };
  return {fold(z.re), fold(z.im)};
}

TComplex RefractionAngle(const TFresnelMedia& media, TComplex z)
{
  return SnellAngle(IncidentIndex(media, z), TransmittedIndex(media, z), FoldedAngle(z));
}

TComplex ReflectanceS(const TFresnelMedia& media, TComplex z)
{
  const TBoundary boundary = BoundaryAt(media, z);
  return Reflectance(IncidentSideTerm(boundary, boundary.incidentAngle),
                     TransmittedSideTerm(boundary, boundary.refractionAngle));
}

TComplex ReflectanceP(const TFresnelMedia& media, TComplex z)
{
  const TBoundary boundary = BoundaryAt(media, z);
  return Reflectance(TransmittedSideTerm(boundary, boundary.incidentAngle),
                     IncidentSideTerm(boundary, boundary.refractionAngle));
}

TComplex TransmittanceS(const TFresnelMedia& media, TComplex z)
{
  const TBoundary boundary = BoundaryAt(media, z);
  return Transmittance(boundary, IncidentSideTerm(boundary, boundary.incidentAngle) +
                                     TransmittedSideTerm(boundary, boundary.refractionAngle));
}

TComplex TransmittanceP(const TFresnelMedia& media, TComplex z)
{
  const TBoundary boundary = BoundaryAt(media, z);
  return Transmittance(boundary, TransmittedSideTerm(boundary, boundary.incidentAngle) +
                                     IncidentSideTerm(boundary, boundary.refractionAngle));
}

real32 IndexAtWavelength(real32 lambda, real32 base, real32 d)
{
  const real32 squaredMicrometres = static_cast<real32>(static_cast<real64>(lambda * lambda) / 1e6);
  const real64 squaredIndex = SquaredBK7Index(squaredMicrometres);
  if (squaredIndex < 0)
    return base;
  // base + d (1 − base) (188.246 − 124.113 n), multiplied out: the blend is
  // the sum of the expanded terms, which does not round as the product does.
  // The glass index is rounded to single before the blend, which is in double.
  const real32 nBK7 = static_cast<real32>(std::sqrt(squaredIndex));
  const real64 n = nBK7;
  const real64 b = base;
  const real64 k = d;
  return static_cast<real32>(-188.246 * k * b + 124.113 * k * b * n + 188.246 * k - 124.113 * k * n + b);
}
