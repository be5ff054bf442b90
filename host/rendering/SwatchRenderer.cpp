#include "host/rendering/SwatchRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "framework/OutputKinds.h"
#include "framework/ShadingOut.h"

static_assert(kKindNames.size() == static_cast<std::size_t>(SwatchKind::Shading) + 1, "a name for every kind");

std::string_view NameOf(SwatchKind kind)
{
  return kKindNames.at(static_cast<std::size_t>(kind)).first;
}

std::string SwatchSizeRange()
{
  return "a whole number of pixels from " + std::to_string(kSmallestSwatchSize) + " to " +
         std::to_string(kLargestSwatchSize);
}

std::vector<SwatchKind> KindsOffered(uint32 outputKinds)
{
  std::vector<SwatchKind> kinds;
  for (std::size_t index = 0; index < kKindNames.size(); ++index)
    if ((outputKinds & kKindNames.at(index).second) != 0)
      kinds.push_back(static_cast<SwatchKind>(index));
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

Picture RenderSwatch(HostShaderObject& shader, SwatchKind kind, SwatchScene& scene, int size)
{
  Picture picture(size, size, kBackground);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (const std::optional<ShadingIn> shadingIn = scene.ShadingAt(x, y, size))
        picture.At(x, y) = PixelOf(EvaluatePixel(shader, kind, *shadingIn), x, y);
  return picture;
}
