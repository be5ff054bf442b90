#include "shaders/Translucent.h"

#include "framework/Angles.h"
#include "framework/Percent.h"
#include "framework/SceneLookup.h"
#include "framework/ShadingIn.h"
#include "platform/interfaces/IHostTreeElement.h"

namespace {

constexpr const char* kSource = "Translucent";
// Where the light lookup and the camera lookup report what they miss.
constexpr uint32 kLightLookupLine = 53;
constexpr uint32 kCameraLookupLine = 60;

// The curve runs from 0 to 1; its two inner control values are held in percent.
constexpr real32 kCurveStart = 0.0f;
constexpr real32 kCurveEnd = 1.0f;

} // namespace

bool TTranslucentParameters::SameAs(const TTranslucentParameters& other) const
{
  return SameFields(*this, other, &TTranslucentParameters::fLightName, &TTranslucentParameters::fCameraName,
                    &TTranslucentParameters::fInvert, &TTranslucentParameters::fCurve,
                    &TTranslucentParameters::fReferencePoint, &TTranslucentParameters::fAngleRange,
                    &TTranslucentParameters::fCurveControls);
}

Translucent::Translucent()
{
  ParametersChanged();
}

MCErr Translucent::ParametersChanged()
{
  const real32 p1 = FractionFromPercent(fParameters.fCurveControls.x);
  const real32 p2 = FractionFromPercent(fParameters.fCurveControls.y);
  fCubicC = static_cast<real32>(3.0 * (p1 - kCurveStart));
  fCubicB = static_cast<real32>(3.0 * (p2 - p1) - fCubicC);
  fCubicA = kCurveEnd - kCurveStart - fCubicC - fCubicB;
  return MC_S_OK;
}

real32 Translucent::EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  fullArea = false;
  const real32 v = GreyAt(shadingIn);
  const real32 output = fParameters.fInvert ? 1 - v : v;
  color.R = color.G = color.B = output;
  return 1.0f;
}

real32 Translucent::GreyAt(const ShadingIn& shadingIn) const
{
  const TNamedLight found = FindNamedLight(shadingIn, fParameters.fLightName, fParameters.fReferencePoint,
                                            {kSource, kLightLookupLine});
  if (!found.scene)
    return 0;
  TVector3 toLight;
  if (found.light)
    toLight = DirectionTo(*found.light, found.referencePoint);
  const TMCCountedPtr<IHostTreeElement> camera =
    FindElementByName(*found.scene, fParameters.fCameraName, "temp_tree", {kSource, kCameraLookupLine});
  if (!found.light || !camera)
    return 0;
  const TVector3 toCamera = DirectionTo(*camera, found.referencePoint);

  // A reference point on the light or the camera leaves no angle to measure.
  const std::optional<real64> angle = AngleBetween(toCamera, toLight);
  if (!angle)
    return 0;
  return MapAngle(DegreesFromRadians(*angle));
}

TVector3 Translucent::DirectionTo(IHostTreeElement& element, const TVector3& referencePoint)
{
  TVector3 direction = ElementPosition(element) - referencePoint;
  Normalize(direction);
  return direction;
}

real32 Translucent::MapAngle(real32 degrees) const
{
  const auto [lo, hi] = fParameters.fAngleRange;
  // An angle that is not a number maps like one at the lower bound.
  if (!(degrees > lo))
    return 0;
  if (degrees >= hi)
    return 1;
  // Here lo < degrees < hi, so the bounds differ.
  const real32 t = (degrees - lo) / (hi - lo);
  return fParameters.fCurve == MakeFourCC("EXPO") ? Curve(t) : t;
}

real32 Translucent::Curve(real32 t) const
{
  const real32 t2 = t * t;
  const real32 t3 = t2 * t;
  return fCubicA * t3 + fCubicB * t2 + fCubicC * t + kCurveStart;
}
