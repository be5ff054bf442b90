#pragma once

#include <string_view>
#include <vector>

#include "framework/ShadingIn.h"
#include "host/HostShaderObject.h"
#include "host/swatch/Picture.h"
#include "host/swatch/ShadingTable.h"
#include "host/swatch/SwatchRays.h"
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

// Renders `shader` over the swatch scene into a `size` × `size` picture,
// one sample a pixel, on this thread.
Picture RenderSwatch(HostShaderObject& shader, SwatchKind kind, SwatchScene& scene, int size);

// Renders rows [firstRow, lastRow) of `picture` with `shader`, row by row
// and pixel by pixel, from the hits of their samples in `table`, or cast in
// `scene` as it goes where there is none; each hit is taken into `scene`
// (as its elements). A pixel is the average of its samples as shown; one
// whose samples all miss keeps the picture's background.
void RenderRows(HostShaderObject& shader, SwatchKind kind, SwatchScene& scene, const SwatchRays& rays,
                int firstRow, int lastRow, const ShadingTable* table, Picture& picture);

// A colour as pixel (x, y) shows it: over a grey checker by its alpha, so
// that what a shader cuts out shows as such.
Picture::Pixel PixelOf(const TMCColorRGBA& color, int x, int y);
inline constexpr int kAlphaCheckerCell = 8;
