#include "host/swatch/SwatchRenderer.h"

#include <algorithm>
#include <cmath>

#include "framework/OutputKinds.h"
#include "framework/ShadingOut.h"

std::string_view NameOf(SwatchKind kind)
{
  switch (kind)
  {
  case SwatchKind::Value:
    return "value";
  case SwatchKind::Color:
    return "colour";
  case SwatchKind::Vector:
    return "vector";
  case SwatchKind::Shading:
    return "shading";
  }
  return "";
}

std::vector<SwatchKind> KindsOffered(uint32 outputKinds)
{
  std::vector<SwatchKind> kinds;
  if ((outputKinds & kOutputValue) != 0)
    kinds.push_back(SwatchKind::Value);
  if ((outputKinds & kOutputColor) != 0)
    kinds.push_back(SwatchKind::Color);
  if ((outputKinds & kOutputVector) != 0)
    kinds.push_back(SwatchKind::Vector);
  if ((outputKinds & kOutputShading) != 0)
    kinds.push_back(SwatchKind::Shading);
  return kinds;
}

namespace {

// One evaluation of `shader` at `shadingIn`, as the host makes it (a fresh
// copy of the shading context for each call), as the colour a pixel shows;
// values and vectors are opaque.
TMCColorRGBA EvaluatePixel(HostShaderObject& shader, SwatchKind kind, const ShadingIn& shadingIn)
{
  ShadingIn in = shadingIn;
  bool fullArea = false;
  switch (kind)
  {
  case SwatchKind::Value:
  {
    real32 value = 0;
    shader.EvaluateValue(value, fullArea, in);
    return {value, value, value, 1};
  }
  case SwatchKind::Color:
  {
    TMCColorRGBA color{0, 0, 0, 1};
    shader.EvaluateColor(color, fullArea, in);
    return color;
  }
  case SwatchKind::Vector:
  {
    // The host hands in the normal the vector may change.
    TVector3 vector = in.fGlobalNormal;
    shader.EvaluateVector(vector, in);
    return {0.5f * vector.x + 0.5f, 0.5f * vector.y + 0.5f, 0.5f * vector.z + 0.5f, 1};
  }
  case SwatchKind::Shading:
  {
    ShadingOut result;
    shader.EvaluateShading(result, in);
    return result.fColor;
  }
  }
  return {};
}

} // namespace

Picture::Pixel PixelOf(const TMCColorRGBA& color, int x, int y)
{
  const real64 alpha = std::clamp(static_cast<real64>(color.A), 0.0, 1.0);
  // NaN alpha is shown opaque: the colour is what there is to see.
  const real64 cover = std::isnan(static_cast<real64>(color.A)) ? 1.0 : alpha;
  const real64 behind = ((x / kAlphaCheckerCell + y / kAlphaCheckerCell) % 2 == 0) ? 0.35 : 0.65;
  const auto over = [&](real32 channel) { return static_cast<real64>(channel) * cover + behind * (1 - cover); };
  return {Picture::ChannelByte(over(color.R)), Picture::ChannelByte(over(color.G)), Picture::ChannelByte(over(color.B))};
}

Picture RenderSwatch(HostShaderObject& shader, SwatchKind kind, SwatchScene& scene, int size,
                     const std::function<void()>& betweenRows)
{
  Picture picture(size, size, kBackground);
  for (int y = 0; y < size; ++y)
  {
    if (betweenRows)
      betweenRows();
    for (int x = 0; x < size; ++x)
      if (const std::optional<ShadingIn> shadingIn = scene.ShadingAt(x, y, size))
        picture.At(x, y) = PixelOf(EvaluatePixel(shader, kind, *shadingIn), x, y);
  }
  return picture;
}
