#include "host/swatch/SwatchRenderer.h"

#include <algorithm>
#include <array>
#include <bit>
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

// One evaluation of `shader` at `in`, a fresh copy of the shading context
// for each call as the host makes it, as the colour a pixel shows; values and
// vectors are opaque.
TMCColorRGBA EvaluatePixel(HostShaderObject& shader, SwatchKind kind, ShadingIn& in)
{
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

// A pixel's samples are averaged by multiplying by one over their count,
// which divides exactly where the count is a power of two.
static_assert(std::ranges::all_of(kSampleCounts,
                                  [](int count) { return std::has_single_bit(static_cast<unsigned>(count)); }));

// A pixel's red, green and blue as shown, each in [0, 1] before it becomes a byte.
using ShownColor = std::array<real64, 3>;

// A channel held to [0, 1] as Picture::ChannelByte holds it, not a number at 0.
real64 Held(real64 channel)
{
  if (!(channel > 0))
    return 0;
  return std::min(channel, 1.0);
}

// A colour as pixel (x, y) shows it: over a grey checker by its alpha.
ShownColor ShownAt(const TMCColorRGBA& color, int x, int y)
{
  const real64 alpha = std::clamp(static_cast<real64>(color.A), 0.0, 1.0);
  // NaN alpha is shown opaque: the colour is what there is to see.
  const real64 cover = std::isnan(static_cast<real64>(color.A)) ? 1.0 : alpha;
  const real64 behind = ((x / kAlphaCheckerCell + y / kAlphaCheckerCell) % 2 == 0) ? 0.35 : 0.65;
  const auto over = [&](real32 channel) { return Held(static_cast<real64>(channel) * cover + behind * (1 - cover)); };
  return {over(color.R), over(color.G), over(color.B)};
}

Picture::Pixel PixelOfShown(const ShownColor& shown)
{
  return {Picture::ChannelByte(shown[0]), Picture::ChannelByte(shown[1]), Picture::ChannelByte(shown[2])};
}

ShownColor ShownOf(const Picture::Pixel& pixel)
{
  return {pixel.r / 255.0, pixel.g / 255.0, pixel.b / 255.0};
}

const ShownColor kShownBackground = ShownOf(kBackground);

// Writes the hit of a pixel's sample into `hit`: the table's, or cast in
// the scene where there is none. Answers whether the sample's ray meets the
// scene.
bool SampleHit(const ShadingTable* table, SwatchScene& scene, const SwatchRays& rays,
               const std::vector<PixelOffset>& offsets, int x, int y, std::size_t sample, SurfaceHit& hit)
{
  if (table != nullptr)
    return table->Hit(x, y, sample, hit);
  std::optional<SurfaceHit> cast = scene.HitAt(x, y, rays.size, offsets[sample]);
  if (cast)
    hit = *cast;
  return cast.has_value();
}

} // namespace

Picture::Pixel PixelOf(const TMCColorRGBA& color, int x, int y)
{
  return PixelOfShown(ShownAt(color, x, y));
}

void RenderRows(HostShaderObject& shader, SwatchKind kind, SwatchScene& scene, const SwatchRays& rays,
                int firstRow, int lastRow, const ShadingTable* table, Picture& picture)
{
  const std::vector<PixelOffset> offsets = SampleOffsets(rays.samples);
  const real64 eachSample = 1.0 / static_cast<real64>(offsets.size());
  SurfaceHit hit;
  for (int y = firstRow; y < lastRow; ++y)
    for (int x = 0; x < rays.size; ++x)
    {
      // The average of the samples as shown; a pixel none of whose samples
      // meets the scene keeps the background.
      ShownColor sum{};
      bool met = false;
      for (std::size_t sample = 0; sample < offsets.size(); ++sample)
      {
        ShownColor shown = kShownBackground;
        if (SampleHit(table, scene, rays, offsets, x, y, sample, hit))
        {
          // Written whole by SampleHit: the evaluation may change it.
          hit.shadingIn.fInstance = scene.InstanceOf(hit.surface);
          shown = ShownAt(EvaluatePixel(shader, kind, hit.shadingIn), x, y);
          met = true;
        }
        for (std::size_t channel = 0; channel < sum.size(); ++channel)
          sum[channel] += shown[channel];
      }
      if (met)
        picture.At(x, y) = PixelOfShown({sum[0] * eachSample, sum[1] * eachSample, sum[2] * eachSample});
    }
}

Picture RenderSwatch(HostShaderObject& shader, SwatchKind kind, SwatchScene& scene, int size)
{
  Picture picture(size, size, kBackground);
  RenderRows(shader, kind, scene, {.size = size}, 0, size, nullptr, picture);
  return picture;
}
