#include "shaders/Spoke.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "framework/Angles.h"
#include "framework/ShadingIn.h"

namespace {

// The remainder of `angle` by `period`, in [0, period): a point turned below
// angle 0 lies in the same spoke as one a period higher. A negative remainder
// too small to show beside the period rounds up to the period itself, which
// is angle 0 again.
real32 WrappedRemainder(real32 angle, real32 period)
{
  real32 remainder = std::fmod(angle, period);
  if (remainder < 0)
    remainder += period;
  return remainder < period ? remainder : 0.0f;
}

// value × (partEnd − partStart) / (wholeEnd − wholeStart), in real32. Radii
// more than the real32 range apart overflow a span to infinity and the
// quotient to not-a-number; double precision holds every such span.
real32 ScaledBySpans(real32 value, real32 partEnd, real32 partStart, real32 wholeEnd, real32 wholeStart)
{
  const real32 part = partEnd - partStart;
  const real32 whole = wholeEnd - wholeStart;
  if (std::isfinite(part) && std::isfinite(whole))
    return value * part / whole;
  return static_cast<real32>(value * (static_cast<real64>(partEnd) - partStart) /
                             (static_cast<real64>(wholeEnd) - wholeStart));
}

} // namespace

bool TSpokeParameters::SameAs(const TSpokeParameters& other) const
{
  return SameFields(*this, other, &TSpokeParameters::fCenterU, &TSpokeParameters::fCenterV,
                    &TSpokeParameters::fIntensity, &TSpokeParameters::fSpokeWidth, &TSpokeParameters::fSpokeCount,
                    &TSpokeParameters::fRotation, &TSpokeParameters::fTaper, &TSpokeParameters::fSoftness,
                    &TSpokeParameters::fInnerRadius, &TSpokeParameters::fOuterRadius,
                    &TSpokeParameters::fFadeInRadius, &TSpokeParameters::fFadeOutRadius,
                    &TSpokeParameters::fConstantWidth, &TSpokeParameters::fFillCenter);
}

// Evaluation reads the derived angles, so a new component has them at once.
Spoke::Spoke()
{
  DeriveAngles();
}

MCErr Spoke::ParametersChanged()
{
  DeriveAngles();
  return MC_S_OK;
}

void Spoke::DeriveAngles()
{
  // A count of 0 or below is never divided by.
  fPeriod = fParameters.fSpokeCount > 0 ? static_cast<real32>(360.0 / fParameters.fSpokeCount) : 0.0f;
  fEdgeStart = 1 - fParameters.fSoftness;
}

real32 Spoke::EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn)
{
  fullArea = false;
  value = 0;
  const real32 deltaU = shadingIn.fUV.x - fParameters.fCenterU;
  const real32 deltaV = shadingIn.fUV.y - fParameters.fCenterV;
  // The centre has no direction.
  if (deltaU == 0 && deltaV == 0)
    return 1.0f;
  const real32 radius = std::sqrt(deltaU * deltaU + deltaV * deltaV);
  // A distance that overflows real32 lies beyond every radial window.
  if (std::isinf(radius))
    return 1.0f;
  const std::optional<real32> halfWidth = HalfWidthAt(radius);
  if (!halfWidth)
  {
    // Nearer the centre than the constant linear width, even inside the
    // inner radius: filled or left empty.
    if (fParameters.fFillCenter)
      value = 1.0f;
    return 1.0f;
  }
  if (!InRadialWindow(radius) || !HasSpokes())
    return 1.0f;
  const std::optional<real32> spokeFraction = SpokeFraction(AngleInPeriod(deltaU, deltaV), *halfWidth);
  if (spokeFraction)
    value = RadialFade(SoftEdgeValue(*spokeFraction), radius);
  return 1.0f;
}

std::optional<real32> Spoke::HalfWidthAt(real32 radius) const
{
  if (!fParameters.fConstantWidth)
    return static_cast<real32>(static_cast<real64>(fParameters.fSpokeWidth - radius * fParameters.fTaper) / 2);
  const real64 linearWidth = static_cast<real64>(fParameters.fSpokeWidth / 20) * kRadiansPerDegree;
  // Offsets so small that their squares vanish leave the radius 0: such a
  // point is nearer the centre than any positive width.
  real32 sineArg = 0;
  if (radius > 0)
    sineArg = static_cast<real32>(linearWidth / radius);
  else
    sineArg = linearWidth > 0 ? std::numeric_limits<real32>::infinity() : 0.0f;
  if (sineArg > 1)
    return std::nullopt;
  // A negative width draws no spoke; its arcsine is kept to the function's domain.
  return static_cast<real32>(std::asin(std::max(sineArg, -1.0f)) * kDegreesPerRadian / 2);
}

bool Spoke::InRadialWindow(real32 radius) const
{
  return radius >= fParameters.fInnerRadius &&
         static_cast<real64>(radius) <= fParameters.fOuterRadius * std::numbers::sqrt2;
}

real32 Spoke::AngleInPeriod(real32 deltaU, real32 deltaV) const
{
  // The u offset is atan2's first argument: angle 0 points along -v.
  const real64 turned =
    (static_cast<real64>(std::atan2(deltaU, deltaV)) + std::numbers::pi) * kDegreesPerRadian + fParameters.fRotation;
  return WrappedRemainder(static_cast<real32>(turned), fPeriod);
}

std::optional<real32> Spoke::SpokeFraction(real32 angle, real32 halfWidth) const
{
  const real32 halfPeriod = HalfPeriod();
  const real32 lowAngle = halfPeriod - halfWidth;
  const real32 highAngle = halfPeriod + halfWidth;
  real32 spokeFraction = 0;
  if (lowAngle < angle && angle <= halfPeriod)
    spokeFraction = (halfPeriod - angle) / halfWidth;
  else if (halfPeriod < angle && angle <= highAngle)
    spokeFraction = (angle - halfPeriod) / halfWidth;
  else
    return std::nullopt;
  // A point in a spoke is at most one half-width from its centre line; the
  // rounded bounds can place it a little further.
  return std::min(spokeFraction, 1.0f);
}

real32 Spoke::SoftEdgeValue(real32 spokeFraction) const
{
  if (fEdgeStart > spokeFraction)
    return fParameters.fIntensity;
  const real32 rampWidth = 1 - fEdgeStart;
  // Without softness the edge is hard: on the bound itself the ramp has
  // fallen to 0.
  if (rampWidth == 0)
    return 0.0f;
  return (1 - (spokeFraction - fEdgeStart) / rampWidth) * fParameters.fIntensity;
}

real32 Spoke::RadialFade(real32 value, real32 radius) const
{
  const TSpokeParameters& block = fParameters;
  if (block.fFadeInRadius > radius)
    return ScaledBySpans(value, radius, block.fInnerRadius, block.fFadeInRadius, block.fInnerRadius);
  if (radius > block.fFadeOutRadius)
  {
    // Past the outer radius the fade-out would turn negative, or divide by 0
    // when both radii are equal: nothing is drawn there. A fade-out radius
    // beyond the outer one keeps its factor positive.
    if (block.fFadeOutRadius <= block.fOuterRadius && block.fOuterRadius < radius)
      return 0.0f;
    return ScaledBySpans(value, block.fOuterRadius, radius, block.fOuterRadius, block.fFadeOutRadius);
  }
  return value;
}
