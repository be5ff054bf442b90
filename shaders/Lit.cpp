#include "shaders/Lit.h"

#include <cmath>

#include "framework/Angles.h"
#include "framework/SceneLookup.h"
#include "framework/ShadingIn.h"
#include "framework/TLightInfo.h"
#include "platform/interfaces/IHostLight.h"
#include "platform/kit/TAffineTransform.h"

namespace {

constexpr const char* kSource = "Lit";
// Where the light lookup reports a missing instance, scene or light.
constexpr uint32 kLightLookupLine = 112;
// A light shines along −Z of its own frame.
constexpr TVector3 kLightAxis{0, 0, -1};

constexpr int32 kNoFalloffLight = 1;
constexpr int32 kSpotLight = 3;

// Beyond the far range nothing is lit. A distance or range that is not a
// number puts nothing beyond it (the comparison is false); LightFrom says
// what then becomes of the falloff.
bool BeyondFarRange(const TLightInfo& info, real32 distance)
{
  return distance > info.fRangeFar;
}

// f: 1 for a light without falloff; else 1 up to the near range, falling
// linearly to 0 at the far range, 0 beyond.
real32 DistanceFactor(const TLightInfo& info, real32 distance)
{
  if (info.fLightType == kNoFalloffLight)
    return 1;
  if (BeyondFarRange(info, distance))
    return 0;
  if (distance <= info.fRangeNear)
    return 1;
  // Here fRangeNear < distance and distance ≤ fRangeFar unless one of them
  // is not a number, so the divisor is never 0.
  return 1 - (distance - info.fRangeNear) / (info.fRangeFar - info.fRangeNear);
}

// s: for a spot light within the far range, 0 outside the wider cone, 1
// inside the narrower one, linear between; 1 for every other light. An axis
// of no length (a degenerate transform) defines no cone: nothing is lit.
real32 SpotFactor(const TLightInfo& info, real32 distance, const TMatrix33& orientation, const TVector3& direction)
{
  if (info.fLightType != kSpotLight || BeyondFarRange(info, distance))
    return 1;
  const std::optional<real64> angle = AngleBetween(direction, orientation * kLightAxis);
  if (!angle)
    return 0;
  const real32 phi = DegreesFromRadians(*angle);
  if (!(phi > 180 - info.fAngleA))
    return 0;
  if (phi > 180 - info.fAngleB)
    return 1;
  // Reached only when 180 − A < φ ≤ 180 − B, so A > B.
  return 1 - ((180 - phi) - info.fAngleB) / (info.fAngleA - info.fAngleB);
}

// The light's colour divided by its brightness and scaled by v. Without a
// brightness there is nothing to divide by and the colour is black; an
// unlit point stays black even where a tiny brightness takes the quotient
// to infinity.
TMCColorRGB ScaledLightColor(const TMCColorRGB& color, real32 brightness, real32 v)
{
  if (brightness == 0 || v == 0)
    return {0, 0, 0};
  return {color.R / brightness * v, color.G / brightness * v, color.B / brightness * v};
}

} // namespace

bool TLitParameters::SameAs(const TLitParameters& other) const
{
  return SameFields(*this, other, &TLitParameters::fInvert, &TLitParameters::fColorOutput,
                    &TLitParameters::fFoldAngle, &TLitParameters::fAngleBand, &TLitParameters::fLightName,
                    &TLitParameters::fReferencePoint, &TLitParameters::fAngleRange);
}

real32 Lit::EvaluateValue(real32& value, bool& /*fullArea*/, ShadingIn& shadingIn)
{
  value = 0;
  const TLighting lighting = LightAt(shadingIn);
  if (!fParameters.fColorOutput)
    value = Inverted(lighting.v);
  return 1.0f;
}

real32 Lit::EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  fullArea = false;
  color = TMCColorRGBA{0, 0, 0, 1};
  const TLighting lighting = LightAt(shadingIn);
  if (lighting.lit)
    color = lighting.color;
  if (!fParameters.fColorOutput)
  {
    const real32 grey = Inverted(lighting.v);
    color = TMCColorRGBA{grey, grey, grey, 1};
  }
  return 1.0f;
}

Lit::TLighting Lit::LightAt(const ShadingIn& shadingIn) const
{
  const TNamedLight found = FindNamedLight(shadingIn, fParameters.fLightName, fParameters.fReferencePoint,
                                            {kSource, kLightLookupLine});
  if (!found.light)
    return {};
  const auto light = QueryInterfaceOf<IHostLight>(found.light.Get());
  if (!light)
    return {};
  return LightFrom(*light, found.referencePoint, shadingIn.fGlobalNormal);
}

Lit::TLighting Lit::LightFrom(IHostLight& light, const TVector3& referencePoint, const TVector3& normal) const
{
  TAffineTransform transform;
  light.GetGlobalTransform(transform);
  TVector3 direction;
  real32 distance = 0;
  light.GetDirectionToLight(referencePoint, direction, distance);
  TLightInfo info;
  light.GetLightInfo(info);
  real32 brightness = 0;
  light.GetParameterValue(MakeFourCC("brit"), &brightness);

  const std::optional<real32> degrees = LightAngle(direction, normal);
  if (!degrees || !PassesRangeTest(*degrees))
    return {};

  const real32 f = DistanceFactor(info, distance);
  const real32 s = SpotFactor(info, distance, transform.fMatrix, direction);
  const real32 g = AngleFactor(*degrees);
  const real32 v = f * s * g;
  // One rule for a number the host wrote as not a number: a distance, range
  // or cone angle of the light, or a bound of the angle range, that makes v
  // not a number lights nothing, as an angle that is not a number fails the
  // range test. (Ranges so far apart that the falloff's quotient is
  // infinity over infinity fall under it too.)
  if (std::isnan(v))
    return {};
  return {v, true, ScaledLightColor(info.fLightColor, brightness, v)};
}

std::optional<real32> Lit::LightAngle(const TVector3& direction, const TVector3& normal) const
{
  const std::optional<real64> angle = AngleBetween(direction, normal);
  if (!angle)
    return std::nullopt;
  auto theta = static_cast<real32>(*angle);
  if (fParameters.fFoldAngle)
  {
    const real64 unfolded = theta;
    theta = static_cast<real32>(unfolded < kRightAngle ? unfolded + kRightAngle
                                                       : kRightAngle - (unfolded - kRightAngle));
  }
  return DegreesFromRadians(theta);
}

bool Lit::PassesRangeTest(real32 degrees) const
{
  const auto [lo, hi] = fParameters.fAngleRange;
  return fParameters.fAngleBand ? lo <= degrees && degrees <= hi : degrees <= hi;
}

real32 Lit::AngleFactor(real32 degrees) const
{
  const auto [lo, hi] = fParameters.fAngleRange;
  // Equal bounds leave no range to fall across: the angle that passed is fully lit.
  if (lo == hi)
    return 1;
  return 1 - (degrees - lo) / (hi - lo);
}
