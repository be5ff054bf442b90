#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "framework/ShadingIn.h"
#include "host/HostShaderObject.h"
#include "host/swatch/Picture.h"
#include "host/swatch/SwatchScene.h"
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

std::string_view NameOf(SwatchKind kind);
// The swatch kinds of the output kinds a shader offers, in enum order.
std::vector<SwatchKind> KindsOffered(uint32 outputKinds);

// Where a pixel's ray meets nothing.
inline constexpr Picture::Pixel kBackground{40, 44, 52};

// Renders `shader` over the swatch scene into a `size` × `size` picture.
// `betweenRows`, when given, is called before each row: what it throws
// stops the render there (a client that has gone, a time budget spent).
Picture RenderSwatch(HostShaderObject& shader, SwatchKind kind, SwatchScene& scene, int size,
                     const std::function<void()>& betweenRows = {});

// A colour as pixel (x, y) shows it: over a grey checker by its alpha, so
// that what a shader cuts out shows as such.
Picture::Pixel PixelOf(const TMCColorRGBA& color, int x, int y);
inline constexpr int kAlphaCheckerCell = 8;
