#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/OutputKinds.h"
#include "framework/ShadingIn.h"
#include "host/core/HostShaderObject.h"
#include "host/rendering/Picture.h"
#include "host/rendering/SwatchScene.h"
#include "platform/kit/TMCColorRGBA.h"

// What a swatch shows of a shader: one of the evaluations it offers.
enum class SwatchKind
{
  // The value as a grey.
  Value,
  Color,
  // The vector as a normal map: each component from [-1, 1] to [0, 1].
  Vector,
  // The full shading result's fColor.
  Shading
};

// Each kind's name, as file names, the contact sheet, tree files and the
// preview say it, and the output kind it shows, in enum order.
inline constexpr std::array<std::pair<std::string_view, uint32>, 4> kKindNames{{
  {"value", kOutputValue},
  {"colour", kOutputColor},
  {"vector", kOutputVector},
  {"shading", kOutputShading},
}};
// Every output kind a swatch can be rendered in.
inline constexpr uint32 kEveryOutputKind = kOutputValue | kOutputColor | kOutputVector | kOutputShading;

std::string_view NameOf(SwatchKind kind);
// The swatch kinds of the output kinds a shader offers, in enum order.
std::vector<SwatchKind> KindsOffered(uint32 outputKinds);

// The sizes a swatch may have, in pixels a side, and its size when none is
// asked for.
inline constexpr int kSmallestSwatchSize = 8;
inline constexpr int kLargestSwatchSize = 2048;
inline constexpr int kDefaultSwatchSize = 128;
// Those sizes as a message gives them: "a whole number of pixels from 8 to 2048".
std::string SwatchSizeRange();

// Where a pixel's ray meets nothing.
inline constexpr Picture::Pixel kBackground{40, 44, 52};

// Renders `shader` over the swatch scene into a `size` × `size` picture.
Picture RenderSwatch(HostShaderObject& shader, SwatchKind kind, SwatchScene& scene, int size);

// A colour as pixel (x, y) shows it: over a grey checker by its alpha, so
// that what a shader cuts out shows as such.
Picture::Pixel PixelOf(const TMCColorRGBA& color, int x, int y);
inline constexpr int kAlphaCheckerCell = 8;
