#include "shaders/Iridescent.h"

#include <optional>

#include "framework/AngleGrey.h"
#include "framework/ColorRamp.h"
#include "framework/DirectionFromAngles.h"
#include "framework/SceneLookup.h"
#include "framework/ShadingIn.h"

namespace {

constexpr const char* kSource = "Iridescent";
// Where the lookup of the named light reports what it misses.
constexpr uint32 kNamedElementLine = 63;

} // namespace

bool TIridescentParameters::SameAs(const TIridescentParameters& other) const
{
  using Block = TIridescentParameters;
  return fColoring.SameAs(other.fColoring) &&
         SameFields(*this, other, &Block::fDirectionMode, &Block::fShader, &Block::fLightName);
}

Iridescent::Iridescent()
    // Evaluation reads the direction before any parameter change sets it.
    : fReferenceDirection(DirectionFromAngles(fParameters.fColoring.fAzimuth, fParameters.fColoring.fElevation))
{
}

MCErr Iridescent::ParametersChanged()
{
  fReferenceDirection = DirectionFromAngles(fParameters.fColoring.fAzimuth, fParameters.fColoring.fElevation);
  return AcquireChild(fChildShader, fParameters.fShader);
}

real32 Iridescent::EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  fullArea = false;
  if (fParameters.fDirectionMode == MakeFourCC("OBJT"))
    FollowLight(shadingIn);

  const std::optional<real32> angle = ShadedAngle(fullArea, shadingIn);
  if (!angle)
  {
    color = TMCColorRGB{0, 0, 0};
    return 1.0f;
  }
  if (fParameters.fColoring.fGrey)
  {
    const real32 grey = GreyOfAngle(*angle, fParameters.fColoring.fInvert);
    color = TMCColorRGB{grey, grey, grey};
    return 1.0f;
  }
  const TAngleColoring& coloring = fParameters.fColoring;
  color = SampleColorRamp(coloring.fKeys, *angle, coloring.fOneWidth, coloring.fClampLastKey).color;
  return 1.0f;
}

void Iridescent::FollowLight(const ShadingIn& shadingIn)
{
  if (!FindNamedElementInScene(shadingIn, fParameters.fLightName, fShadedElement, fScene, fLightElement,
                               {kSource, kNamedElementLine}) ||
      !fLightElement)
    return;
  TVector3 toLight = ElementPosition(*fLightElement) - shadingIn.fGlobalPoint;
  Normalize(toLight);
  fReferenceDirection = toLight;
}

std::optional<real32> Iridescent::ShadedAngle(bool& fullArea, ShadingIn& shadingIn)
{
  // A zero direction (a point where the element stands) or a zero normal
  // has no angle.
  const std::optional<real64> between = AngleBetween(fReferenceDirection, shadingIn.fGlobalNormal);
  if (fParameters.fColoring.fAngleMode != kShiftedByChild)
  {
    if (!between)
      return std::nullopt;
    return static_cast<real32>(*between);
  }
  // The child is read even where there is no angle, so that its last
  // accepted value follows every evaluation. No angle shifts to 0, as one
  // shifted below 0 does.
  const real32 childValue = fLastChildValue.ReadFrom(fChildShader, fChildColor, fullArea, shadingIn);
  if (!between)
    return 0.0f;
  return ShiftAngle(static_cast<real32>(*between), childValue);
}
