/*
 * Builds shaders from named parameter sets through a module session and renders their swatches
 * with RenderSwatch. It then checks each pixel against the component's own I3DExShader evaluated
 * at the ShadingIn that the same SwatchScene gives for that pixel. Pixels with no shading point
 * must show kBackground. Further tests cover a cut-out alpha showing the checker, the Fresnel and
 * Proximity trends across the picture, and PixelOf's blending of a colour over the checker. The
 * fixture owns the scene, children, session and the shaders it creates, so every object a test
 * uses lives until the fixture ends.
 */
#include "host/rendering/SwatchRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/ShadingOut.h"
#include "host/commands/ShaderCatalogue.h"
#include "host/rendering/ModuleSession.h"
#include "host/tree/NodeShader.h"
#include "tests/CaseNames.h"

namespace {

// A 20 × 20 swatch: 400 pixels, each of them checked in the parameterised test.
constexpr int kSize = 20;

struct SwatchCase
{
  const char* shader;
  const char* set;
  SwatchKind kind;
};

// Gives googletest a readable form of a case, such as "Weave rounded" followed by the kind's name,
// for its failure messages.
std::ostream& operator<<(std::ostream& out, const SwatchCase& swatch)
{
  return out << swatch.shader << " " << swatch.set << " " << NameOf(swatch.kind);
}

// Letters, digits and underscores only: set names may hold a hyphen.
std::string CaseName(const SwatchCase& swatch)
{
  // Joins shader, set and kind with underscores; the replace turns a set such as "ten-passes" into
  // "ten_passes".
  std::string name = std::string(swatch.shader) + "_" + swatch.set + "_" + std::string(NameOf(swatch.kind));
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

std::uint8_t Byte(real32 channel)
{
  // Clamps to [0, 1] before scaling and rounds half away from zero: 0.5 gives lround(127.5) = 128,
  // 0.35 gives 89, 0.65 gives 166, and 1.3 gives 255.
  return static_cast<std::uint8_t>(std::lround(std::clamp(static_cast<double>(channel), 0.0, 1.0) * 255));
}

// A swatch of one class and set, rendered by the reference host, and the same
// component evaluated straight through its shader interface.
class RenderedSwatch : public ::testing::Test
{
protected:
  RenderedSwatch() : session(LoadedModule::BuiltModulePath()) {}
  // The body runs before any member is destroyed, so each shader reference is dropped while the
  // session, children and scene still exist.
  ~RenderedSwatch() override
  {
    for (auto& shader : shaders)
      shader.Reset();
  }

  HostShaderObject& Create(const char* shaderName, const char* setName)
  {
    // Looks the class and its set up by name and builds the node shader from the set's node in
    // this session. The result is kept in `shaders` so the returned reference stays valid until
    // the fixture ends.
    const ShaderDescription* shader = FindShader(shaderName);
    EXPECT_NE(shader, nullptr) << shaderName;
    const ParameterSet* set = shader->FindSet(setName);
    EXPECT_NE(set, nullptr) << setName;
    shaders.push_back(CreateNodeShader(session, *set->node, children));
    return *shaders.back();
  }

  // The evaluation straight through the component's I3DExShader, as bytes,
  // and its alpha.
  std::pair<Picture::Pixel, real32> Expected(HostShaderObject& object, SwatchKind kind, ShadingIn shadingIn)
  {
    I3DExShader& shader = object.Shader();
    // EvaluateValue and EvaluateColor take this flag as an output; its value is not used here.
    bool fullArea = false;
    switch (kind)
    {
    case SwatchKind::Value:
    {
      // A value becomes a grey pixel with all three channels equal, always treated as opaque.
      real32 value = 0;
      shader.EvaluateValue(value, fullArea, shadingIn);
      return {{Byte(value), Byte(value), Byte(value)}, 1};
    }
    case SwatchKind::Color:
    {
      // Starts as opaque black, so any channel the call leaves unset reads as that.
      TMCColorRGBA color{0, 0, 0, 1};
      shader.EvaluateColor(color, fullArea, shadingIn);
      return {{Byte(color.R), Byte(color.G), Byte(color.B)}, color.A};
    }
    case SwatchKind::Vector:
    {
      // Starts from the surface normal. Each component is mapped from [-1, 1] to [0, 1] by (v + 1)
      // / 2, so -1 gives 0, 0 gives 128 and 1 gives 255.
      TVector3 vector = shadingIn.fGlobalNormal;
      shader.EvaluateVector(vector, shadingIn);
      return {{Byte((vector.x + 1) / 2), Byte((vector.y + 1) / 2), Byte((vector.z + 1) / 2)}, 1};
    }
    case SwatchKind::Shading:
    {
      ShadingOut result;
      shader.EvaluateShading(result, shadingIn);
      return {{Byte(result.fColor.R), Byte(result.fColor.G), Byte(result.fColor.B)}, result.fColor.A};
    }
    }
    // Only reached for a kind outside the four cases; it returns a value-initialised pixel and
    // alpha.
    return {};
  }

  // Scene first: the components may hold its elements.
  SwatchScene scene;
  SwatchChildren children;
  ModuleSession session;
  std::vector<TMCCountedPtr<HostShaderObject>> shaders;
};

class EverySwatchPixel : public RenderedSwatch, public ::testing::WithParamInterface<SwatchCase>
{
};

} // namespace

TEST_P(EverySwatchPixel, IsTheShadersOwnEvaluationAtThatPoint)
{
  // Each case renders its swatch once. The test then walks the same pixel grid, asking the scene
  // where each pixel lands.
  const SwatchCase& swatch = GetParam();
  HostShaderObject& shader = Create(swatch.shader, swatch.set);
  const Picture picture = RenderSwatch(shader, swatch.kind, scene, kSize);

  int shaded = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
    {
      const std::optional<ShadingIn> shadingIn = scene.ShadingAt(x, y, kSize);
      if (!shadingIn)
      {
        EXPECT_EQ(picture.At(x, y), kBackground) << "at " << x << ", " << y;
        continue;
      }
      // Evaluated after the render, at the same point, so the two results match only if the render
      // used exactly this evaluation.
      const auto [pixel, alpha] = Expected(shader, swatch.kind, *shadingIn);
      // A range mixer sums its children's alphas where two ranges meet.
      ASSERT_GE(alpha, 1.0f) << "an opaque case";
      EXPECT_EQ(picture.At(x, y), pixel) << "at " << x << ", " << y;
      ++shaded;
    }
  // More than 200 of the 400 pixels must be shaded, so the comparison covers mostly surface rather
  // than background.
  EXPECT_GT(shaded, kSize * kSize / 2);
}

// Not Corners: its value depends on the points shaded before, so a second
// pass over the swatch sees another cache than the render did.
INSTANTIATE_TEST_SUITE_P(Swatches, EverySwatchPixel,
                         ::testing::Values(SwatchCase{"Spoke", "twelve", SwatchKind::Value},
                                           SwatchCase{"Drip", "echo", SwatchKind::Value},
                                           SwatchCase{"Weave", "rounded", SwatchKind::Color},
                                           SwatchCase{"Weave", "rounded", SwatchKind::Vector},
                                           SwatchCase{"Gray", "saturate", SwatchKind::Shading},
                                           SwatchCase{"Fresnel", "colour", SwatchKind::Color},
                                           SwatchCase{"Proximity", "ball", SwatchKind::Value},
                                           SwatchCase{"Lit", "colour", SwatchKind::Color},
                                           SwatchCase{"Super_mixer", "ranges", SwatchKind::Color},
                                           SwatchCase{"Super_mixer_top", "ranges", SwatchKind::Shading},
                                           SwatchCase{"MultiPassManager", "ten-passes", SwatchKind::Shading},
                                           SwatchCase{"Curvature", "ball", SwatchKind::Color},
                                           SwatchCase{"Shadow_pass", "default", SwatchKind::Shading}),
                         NamedAfterCase());

TEST_F(RenderedSwatch, WhatAShaderCutsOutShowsTheCheckerBehind)
{
  HostShaderObject& key = Create("Key", "cut-out");
  const Picture picture = RenderSwatch(key, SwatchKind::Color, scene, kSize);
  int cut = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (const std::optional<ShadingIn> shadingIn = scene.ShadingAt(x, y, kSize))
      {
        const auto [pixel, alpha] = Expected(key, SwatchKind::Color, *shadingIn);
        // Only fully opaque and fully transparent points are expected; any other alpha fails the
        // ASSERT below.
        if (alpha == 1.0f)
        {
          EXPECT_EQ(picture.At(x, y), pixel);
          continue;
        }
        ASSERT_EQ(alpha, 0.0f);
        // The checker cell is the parity of the cell column plus the cell row. At (0, 0) the sum
        // is 0, a dark cell of Byte(0.35f) = 89; one cell to the right it is 1, a light cell of
        // 166.
        const bool darkCell = (x / kAlphaCheckerCell + y / kAlphaCheckerCell) % 2 == 0;
        const std::uint8_t grey = darkCell ? Byte(0.35f) : Byte(0.65f);
        EXPECT_EQ(picture.At(x, y), (Picture::Pixel{grey, grey, grey}));
        ++cut;
      }
  EXPECT_GT(cut, 10) << "the green squares are keyed out";
}

// The patterns people look for in the pictures, held by numbers.
TEST_F(RenderedSwatch, FresnelReflectsMoreTowardsTheBallsRim)
{
  HostShaderObject& fresnel = Create("Fresnel", "default");
  // An odd width puts column 50 exactly in the middle.
  constexpr int kWide = 101;
  const Picture picture = RenderSwatch(fresnel, SwatchKind::Color, scene, kWide);
  // Along the row through the ball's middle, from its centre towards its rim.
  int row = -1;
  // Takes the first row from the top whose middle pixel lands within 0.05 of the ball centre's
  // height.
  for (int y = 0; y < kWide && row < 0; ++y)
    if (const auto shadingIn = scene.ShadingAt(kWide / 2, y, kWide);
        shadingIn && std::fabs(shadingIn->fGlobalPoint.z - SwatchScene::kBallCentre.z) < 0.05f)
      row = y;
  ASSERT_GE(row, 0);
  std::vector<int> reflectance;
  // Walks right from the middle column and stops at the first pixel off the ball, so the red
  // channels run from facing the camera to the grazing rim.
  for (int x = kWide / 2; x < kWide; ++x)
  {
    const auto shadingIn = scene.ShadingAt(x, row, kWide);
    if (!shadingIn || shadingIn->fInstance != scene.Subject().AsInstance())
      break;
    reflectance.push_back(picture.At(x, row).r);
  }
  ASSERT_GT(reflectance.size(), 10u);
  EXPECT_TRUE(std::is_sorted(reflectance.begin(), reflectance.end())) << "never less towards grazing";
  EXPECT_GT(reflectance.back(), 4 * reflectance.front()) << "far more at the rim than facing the camera";
}

TEST_F(RenderedSwatch, ProximityFallsAwayFromTheBallAcrossTheFloor)
{
  HostShaderObject& proximity = Create("Proximity", "ball");
  constexpr int kWide = 64;
  const Picture picture = RenderSwatch(proximity, SwatchKind::Value, scene, kWide);
  // Down the middle column the floor comes nearer the camera and leaves the ball.
  std::vector<int> values;
  // Walks up the middle column from the bottom row while the pixel still lands on the floor,
  // collecting the red channel from nearest the camera towards the ball.
  for (int y = kWide - 1; y >= 0; --y)
  {
    const auto shadingIn = scene.ShadingAt(kWide / 2, y, kWide);
    if (!shadingIn || shadingIn->fInstance != scene.Floor()->AsInstance())
      break;
    values.push_back(picture.At(kWide / 2, y).r);
  }
  ASSERT_GT(values.size(), 10u);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << "brighter nearer the ball";
  // The bottom row comes first in `values` and must be black; the last floor pixel before the ball
  // must be above half brightness.
  EXPECT_EQ(values.front(), 0) << "beyond the range";
  EXPECT_GT(values.back(), 128);
}

// A colour over the checker by its alpha: (x, y) = (0, 0) is in a dark cell
// (0.35), (8, 0) in a light one (0.65).
TEST(SwatchPixel, ShowsAColourOverTheCheckerByItsAlpha)
{
  // A NaN alpha must still show the colour itself at both a dark and a light cell.
  const real32 nan = std::numeric_limits<real32>::quiet_NaN();
  const struct
  {
    TMCColorRGBA color{};
    int x = 0;
    Picture::Pixel shown{};
  } cases[] = {
    {{1, 0.5f, 0, 1}, 0, {255, 128, 0}},
    {{1, 0.5f, 0, 0}, 0, {89, 89, 89}},
    {{1, 0.5f, 0, 0}, kAlphaCheckerCell, {166, 166, 166}},
    // Half over the dark cell: (1 + 0.35) / 2, (0.5 + 0.35) / 2, 0.35 / 2.
    {{1, 0.5f, 0, 0.5f}, 0, {172, 108, 45}},
    // Beyond [0, 1], alpha is taken as its nearest end.
    {{1, 0.5f, 0, 3}, 0, {255, 128, 0}},
    {{1, 0.5f, 0, -2}, kAlphaCheckerCell, {166, 166, 166}},
    // The colour is what there is to see.
    {{1, 0.5f, 0, nan}, 0, {255, 128, 0}},
    {{1, 0.5f, 0, nan}, kAlphaCheckerCell, {255, 128, 0}},
  };
  for (const auto& pixel : cases)
  {
    EXPECT_EQ(PixelOf(pixel.color, pixel.x, 0), pixel.shown)
      << pixel.color.R << ", " << pixel.color.G << ", " << pixel.color.B << " at alpha " << pixel.color.A << ", x = "
      << pixel.x;
  }
}
