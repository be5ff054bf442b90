#include "shaders/Iridescent.h"

#include <optional>

#include "framework/AngleGrey.h"
#include "framework/ColorRamp.h"
#include "framework/DirectionFromAngles.h"
#include "framework/SceneLookup.h"
#include "framework/ShadingIn.h"

namespace {

constexpr const char* kSourceName = "Iridescent";

} // namespace

bool TIridescentParameters::SameAs(const TIridescentParameters& other) const
{
  return SameKeys(fKeys, other.fKeys) &&
         SameFields(*this, other, &TIridescentParameters::fAzimuth, &TIridescentParameters::fElevation,
                    &TIridescentParameters::fClampLastKey, &TIridescentParameters::fOneWidth,
                    &TIridescentParameters::fGrey, &TIridescentParameters::fInvert,
                    &TIridescentParameters::fAngleMode, &TIridescentParameters::fDirectionMode,
                    &TIridescentParameters::fShader, &TIridescentParameters::fLightName);
}

Iridescent::Iridescent()
    // Evaluation reads the direction before any parameter change sets it.
    : fReferenceDirection(DirectionFromAngles(fParameters.fAzimuth, fParameters.fElevation))
{
}

MCErr Iridescent::ParametersChanged()
{
  fReferenceDirection = DirectionFromAngles(fParameters.fAzimuth, fParameters.fElevation);
  return AcquireChild(fChildShader, fParameters.fShader);
}

real32 Iridescent::EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  fullArea = false;
  if (fParameters.fDirectionMode == MakeFourCC("OBJT"))
    FollowLight(shadingIn);

  // A zero direction (a point where the element stands) or a zero normal
  // has no angle. Shifted, it becomes 0 as any angle shifted below 0 does
  // (the child is still read, so that its last accepted value follows every
  // evaluation); unshifted, the colour is black and the grey 0.
  const std::optional<real64> angle = AngleBetween(fReferenceDirection, shadingIn.fGlobalNormal);
  fAngle = angle ? static_cast<real32>(*angle) : 0.0f;
  const bool shifted = fParameters.fAngleMode == MakeFourCC("SHMX");
  if (shifted)
  {
    ShiftAngleByChild(fullArea, shadingIn);
    if (!angle)
      fAngle = 0;
  }
  if (!angle && !shifted)
  {
    color = TMCColorRGB{0, 0, 0};
    return 1.0f;
  }

  if (fParameters.fGrey)
  {
    const real32 grey = GreyOfAngle(fAngle, fParameters.fInvert);
    color = TMCColorRGB{grey, grey, grey};
    return 1.0f;
  }
  color = SampleColorRamp(fParameters.fKeys, fAngle, fParameters.fOneWidth, fParameters.fClampLastKey).color;
  return 1.0f;
}

void Iridescent::FollowLight(const ShadingIn& shadingIn)
{
  ResolveShadedElement(shadingIn, fShadedElement, fScene, kSourceName);
  if (!HasScene(fScene, kSourceName))
    return;
  fLightElement = FindElementByName(*fScene, fParameters.fLightName, "objecttree", kSourceName);
  if (!fLightElement)
    return;
  TVector3 toLight = ElementPosition(*fLightElement) - shadingIn.fGlobalPoint;
  Normalize(toLight);
  fReferenceDirection = toLight;
}

void Iridescent::ShiftAngleByChild(bool& fullArea, ShadingIn& shadingIn)
{
  fAngle = ShiftAngle(fAngle, fLastChildValue.ReadFrom(fChildShader, fChildColor, fullArea, shadingIn));
}
