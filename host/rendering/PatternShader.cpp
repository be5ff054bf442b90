#include "host/rendering/PatternShader.h"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "framework/OutputKinds.h"
#include "host/rendering/SwatchScene.h"
#include "platform/kit/MCResultCodes.h"

namespace {

constexpr real32 kQuarter = 0.25f;

// 0 or 1 by the parity of the cells holding the coordinates.
real32 CheckerParity(std::initializer_list<real32> coordinates, real32 cells)
{
  long long sum = 0;
  for (const real32 coordinate : coordinates)
  {
    const real64 cell = std::floor(static_cast<real64>(coordinate) * cells);
    // Points far outside any swatch only need some parity, not the right one.
    sum += std::isfinite(cell) && std::fabs(cell) < 1e15 ? static_cast<long long>(cell) : 0;
  }
  return (sum & 1) != 0 ? 1.0f : 0.0f;
}

// A unit vector from `from` towards `to`; none where they meet.
std::optional<TVector3> Towards(const TVector3& to, const TVector3& from)
{
  TVector3 direction = to - from;
  if (!Normalize(direction))
    return std::nullopt;
  return direction;
}

// A shiny material's colour at the shading point, lit by the swatch scene's
// light as the camera sees it: a little everywhere, the rest by how squarely
// the surface faces the light, and a white highlight where it mirrors the
// light towards the camera.
TMCColorRGBA LitColor(const TMCColorRGBA& color, const ShadingIn& shadingIn)
{
  constexpr real64 kAmbient = 0.15;
  constexpr real64 kShine = 0.6;
  constexpr real64 kSharpness = 24;
  const TVector3& normal = shadingIn.fGlobalNormal;
  const std::optional<TVector3> light = Towards(SwatchScene::kLightPosition, shadingIn.fGlobalPoint);
  const std::optional<TVector3> eye = Towards(SwatchScene::kCameraPosition, shadingIn.fGlobalPoint);
  real64 diffuse = 0;
  real64 highlight = 0;
  if (light && eye)
  {
    diffuse = std::fmax(0.0, DotProduct(*light, normal));
    TVector3 halfway = *light + *eye;
    if (diffuse > 0 && Normalize(halfway))
      highlight = kShine * std::pow(std::fmax(0.0, DotProduct(halfway, normal)), kSharpness);
  }
  const real64 lit = kAmbient + (1 - kAmbient) * diffuse;
  const auto channel = [&](real32 value) { return static_cast<real32>(value * lit + highlight); };
  return {channel(color.R), channel(color.G), channel(color.B), color.A};
}

} // namespace

PatternShader::PatternShader(Kind kind, const TMCColorRGBA& first, const TMCColorRGBA& second, int cells,
                             Finish finish)
    : fKind(kind), fFirst(first), fSecond(second), fCells(static_cast<real32>(cells)), fFinish(finish)
{
}

real32 PatternShader::BlendAt(const ShadingIn& shadingIn) const
{
  switch (fKind)
  {
  case Kind::Checker:
    return CheckerParity({shadingIn.fUV.x, shadingIn.fUV.y}, fCells);
  case Kind::Ramp:
    return std::fmin(1.0f, std::fmax(0.0f, shadingIn.fUV.x));
  case Kind::SpaceChecker:
    // A quarter cell off, so that a surface lying on a cell boundary, as a
    // floor at height 0 does, is not split by rounding into both cells.
    return CheckerParity({shadingIn.fGlobalPoint.x + kQuarter / fCells, shadingIn.fGlobalPoint.y + kQuarter / fCells,
                          shadingIn.fGlobalPoint.z + kQuarter / fCells},
                         fCells);
  case Kind::Solid:
    break;
  }
  return 0.0f;
}

TMCColorRGBA PatternShader::ColorAt(const ShadingIn& shadingIn) const
{
  const real32 blend = BlendAt(shadingIn);
  return {fFirst.R + (fSecond.R - fFirst.R) * blend, fFirst.G + (fSecond.G - fFirst.G) * blend,
          fFirst.B + (fSecond.B - fFirst.B) * blend, fFirst.A + (fSecond.A - fFirst.A) * blend};
}

uint32 PatternShader::GetOutputKinds()
{
  return kOutputValue | kOutputColor | kOutputShading;
}

real32 PatternShader::EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn)
{
  value = BlendAt(shadingIn);
  fullArea = false;
  return 1.0f;
}

real32 PatternShader::EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  color = ColorAt(shadingIn);
  fullArea = false;
  return 1.0f;
}

MCErr PatternShader::EvaluateShading(ShadingOut& result, ShadingIn& shadingIn)
{
  result = ShadingOut();
  result.fColor = fFinish == Finish::Lit ? LitColor(ColorAt(shadingIn), shadingIn) : ColorAt(shadingIn);
  return 1;
}

MCErr PatternShader::GetInputNeeds(ShadingNeeds& needs)
{
  needs.fNeedsMask = 0;
  needs.fExtraMask = 0;
  return MC_S_OK;
}
