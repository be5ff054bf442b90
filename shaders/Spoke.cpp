#include "shaders/Spoke.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "framework/Angles.h"
#include "framework/ShadingIn.h"

namespace {

constexpr real64 kDegreesPerRadian = 57.2957795130823;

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
  // A count of 0 or below draws no spoke and is never divided by.
  fHasSpokes = fParameters.fSpokeCount > 0;
  fPeriod = fHasSpokes ? static_cast<real32>(360.0 / fParameters.fSpokeCount) : 0.0f;
  fHalfPeriod = fPeriod / 2;
  fEdgeStart = 1 - fParameters.fSoftness;
}

real32 Spoke::EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn)
{
  fullArea = false;
  value = 0;
  fDeltaU = shadingIn.fUV.x - fParameters.fCenterU;
  fDeltaV = shadingIn.fUV.y - fParameters.fCenterV;
  // The centre has no direction.
  if (fDeltaU == 0 && fDeltaV == 0)
    return 1.0f;
  fRadius = std::sqrt(fDeltaU * fDeltaU + fDeltaV * fDeltaV);
  // A distance that overflows real32 lies beyond every radial window.
  if (std::isinf(fRadius))
    return 1.0f;
  if (!FindHalfWidth(value))
    return 1.0f;
  fLowAngle = fHalfPeriod - fHalfWidth;
  fHighAngle = fHalfPeriod + fHalfWidth;

  const bool inRadialWindow = fRadius >= fParameters.fInnerRadius &&
                              static_cast<real64>(fRadius) <= fParameters.fOuterRadius * std::numbers::sqrt2;
  if (!inRadialWindow || !fHasSpokes)
    return 1.0f;
  FindAngleInPeriod();
  FindSpokeFraction();
  if (fInSpoke)
    value = RadialFade(SoftEdgeValue());
  return 1.0f;
}

bool Spoke::FindHalfWidth(real32& value)
{
  if (!fParameters.fConstantWidth)
  {
    fHalfWidth = static_cast<real32>(static_cast<real64>(fParameters.fSpokeWidth - fRadius * fParameters.fTaper) / 2);
    return true;
  }
  const real64 linearWidth = static_cast<real64>(fParameters.fSpokeWidth / 20) * kRadiansPerDegree;
  // Offsets so small that their squares vanish leave the radius 0: such a
  // point is nearer the centre than any positive width.
  if (fRadius > 0)
    fSineArg = static_cast<real32>(linearWidth / fRadius);
  else
    fSineArg = linearWidth > 0 ? std::numeric_limits<real32>::infinity() : 0.0f;
  if (fSineArg > 1)
  {
    if (fParameters.fFillCenter)
      value = 1.0f;
    return false;
  }
  // A negative width draws no spoke; its arcsine is kept to the function's domain.
  fHalfWidth = static_cast<real32>(std::asin(std::max(fSineArg, -1.0f)) * kDegreesPerRadian / 2);
  return true;
}

void Spoke::FindAngleInPeriod()
{
  // The u offset is atan2's first argument: angle 0 points along -v.
  const real64 turned =
    (static_cast<real64>(std::atan2(fDeltaU, fDeltaV)) + std::numbers::pi) * kDegreesPerRadian + fParameters.fRotation;
  fAngle = WrappedRemainder(static_cast<real32>(turned), fPeriod);
}

void Spoke::FindSpokeFraction()
{
  fInSpoke = true;
  if (fLowAngle < fAngle && fAngle <= fHalfPeriod)
    fSpokeFraction = (fHalfPeriod - fAngle) / fHalfWidth;
  else if (fHalfPeriod < fAngle && fAngle <= fHighAngle)
    fSpokeFraction = (fAngle - fHalfPeriod) / fHalfWidth;
  else
    fInSpoke = false;
  // A point in a spoke is at most one half-width from its centre line; the
  // rounded bounds can place it a little further.
  if (fInSpoke)
    fSpokeFraction = std::min(fSpokeFraction, 1.0f);
}

real32 Spoke::SoftEdgeValue() const
{
  if (fEdgeStart > fSpokeFraction)
    return fParameters.fIntensity;
  const real32 rampWidth = 1 - fEdgeStart;
  // Without softness the edge is hard: on the bound itself the ramp has
  // fallen to 0.
  if (rampWidth == 0)
    return 0.0f;
  return (1 - (fSpokeFraction - fEdgeStart) / rampWidth) * fParameters.fIntensity;
}

real32 Spoke::RadialFade(real32 value) const
{
  const TSpokeParameters& block = fParameters;
  if (block.fFadeInRadius > fRadius)
    return ScaledBySpans(value, fRadius, block.fInnerRadius, block.fFadeInRadius, block.fInnerRadius);
  if (fRadius > block.fFadeOutRadius)
  {
    // Past the outer radius the fade-out would turn negative, or divide by 0
    // when both radii are equal: nothing is drawn there. A fade-out radius
    // beyond the outer one keeps its factor positive.
    if (block.fFadeOutRadius <= block.fOuterRadius && block.fOuterRadius < fRadius)
      return 0.0f;
    return ScaledBySpans(value, block.fOuterRadius, fRadius, block.fOuterRadius, block.fFadeOutRadius);
  }
  return value;
}
