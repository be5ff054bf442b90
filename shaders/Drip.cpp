#include "shaders/Drip.h"

#include <cmath>
#include <numbers>

#include "framework/ShadingIn.h"

namespace {

// 2π to fourteen decimals, a little short of std::numbers: the phase across
// the band is taken with this value.
constexpr real64 kTwoPi = 6.28318530717959;

// The place across the band at `distance`: -π at the inner edge, 0 in the
// middle, π at the outer edge.
real32 PlaceInBand(real32 distance, real32 radius, real32 span)
{
  // A band of no width is a single circle, and a point on it its middle.
  if (span == 0)
    return 0.0f;
  const real32 across = (distance - radius) / span;
  return static_cast<real32>(static_cast<real64>(across) * kTwoPi - std::numbers::pi);
}

} // namespace

bool TDripParameters::SameAs(const TDripParameters& other) const
{
  return SameFields(*this, other, &TDripParameters::fCenterU, &TDripParameters::fCenterV,
                    &TDripParameters::fRingAmplitude, &TDripParameters::fRingWidth, &TDripParameters::fRingBase,
                    &TDripParameters::fRingRadius, &TDripParameters::fWaveCount, &TDripParameters::fDamped,
                    &TDripParameters::fWidthIsFactor, &TDripParameters::fEcho, &TDripParameters::fEchoScale,
                    &TDripParameters::fEchoRadiusFactor, &TDripParameters::fShowCenter);
}

real32 Drip::EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn)
{
  fullArea = false;
  const TDripParameters& block = fParameters;
  if (block.fShowCenter)
  {
    value = OnCenterMarker(shadingIn.fUV) ? 1.0f : 0.0f;
    return 1.0f;
  }
  const real32 deltaU = shadingIn.fUV.x - block.fCenterU;
  const real32 deltaV = shadingIn.fUV.y - block.fCenterV;
  const real32 distance = std::sqrt(deltaU * deltaU + deltaV * deltaV);
  // A distance that overflows real32 lies beyond every band, even one whose
  // outer radius overflows too.
  if (std::isinf(distance))
  {
    value = block.fRingBase;
    return 1.0f;
  }

  value = DripRing(distance, block.fRingRadius, block.fRingWidth, block.fRingAmplitude).value_or(block.fRingBase);
  if (block.fEcho)
  {
    // Where the two bands overlap, the echo decides.
    const std::optional<real32> echo = DripRing(distance, block.fRingRadius * block.fEchoRadiusFactor,
                                                block.fRingWidth * std::fabs(block.fEchoScale),
                                                block.fRingAmplitude * block.fEchoScale);
    if (echo)
      value = *echo;
  }
  return 1.0f;
}

real32 Drip::EvaluateVector(TVector3& vector, ShadingIn& shadingIn)
{
  vector = shadingIn.fGlobalNormal;
  return 1.0f;
}

std::optional<real32> Drip::DripRing(real32 distance, real32 radius, real32 width, real32 amplitude) const
{
  // A width of 0 as a factor widens the band as the default 0.1 does.
  const real32 factor = width != 0 ? static_cast<real32>(1.0 + static_cast<real64>(width)) : static_cast<real32>(1.1);
  real32 outer = radius + width;
  real32 span = width;
  if (fParameters.fWidthIsFactor)
  {
    outer = radius * factor;
    span = outer - radius;
  }
  if (!(radius <= distance && distance <= outer))
    return std::nullopt;
  if (!fParameters.fDamped)
    return amplitude + fParameters.fRingBase;
  return DampedProfile(distance, radius, span, amplitude);
}

bool Drip::OnCenterMarker(const TVector2& uv) const
{
  const real64 deltaU = std::fabs(uv.x - fParameters.fCenterU);
  const real64 deltaV = std::fabs(uv.y - fParameters.fCenterV);
  return (deltaU < 0.2 && deltaV < 0.02) || (deltaV < 0.2 && deltaU < 0.02);
}

std::optional<real32> Drip::DampedProfile(real32 distance, real32 radius, real32 span, real32 amplitude) const
{
  const real32 place = std::fabs(PlaceInBand(distance, radius, span));
  const real32 wavePhase = place * static_cast<real32>(fParameters.fWaveCount);
  // Bands whose bounds overflow real32 can leave the point's place undefined
  // or too far out for any wave: the point then counts as outside the band.
  if (!std::isfinite(wavePhase))
    return std::nullopt;
  const real32 wave = amplitude * std::cos(wavePhase);
  const real64 damping = 1.0 - static_cast<real64>(place) * std::numbers::inv_pi;
  return static_cast<real32>(static_cast<real64>(fParameters.fRingBase) + static_cast<real64>(wave) * damping);
}
