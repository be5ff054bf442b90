/*
 * Checks the swatch scene through pixel queries on a 41-pixel square. It checks which element a
 * pixel's ray meets and the point, UV, normal and tangent directions it carries there. It checks
 * that the sky and the floor's sides return nothing, and that the elements and camera that shaders
 * look up by name are found.
 */
#include "host/swatch/SwatchScene.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "tests/platform/KitPrinters.h"

namespace {

// An odd size gives a single middle column: 41 / 2 is 20, with 20 columns on either side of it.
constexpr int kSize = 41;
constexpr int kMiddleColumn = kSize / 2;

void ExpectUnitAndAcross(const TVector3& direction, const TVector3& normal)
{
  EXPECT_NEAR(Length(direction), 1.0, 1e-5);
  EXPECT_NEAR(DotProduct(direction, normal), 0.0, 1e-5);
}

// The first row, from the top, whose middle pixel shows `element`.
std::optional<ShadingIn> FirstInMiddleColumn(SwatchScene& scene, SceneElement& element)
{
  // Going down from the top, the first row that meets element is where its outline starts; rows
  // that show nothing or another element are passed over.
  for (int y = 0; y < kSize; ++y)
    if (std::optional<ShadingIn> shadingIn = scene.ShadingAt(kMiddleColumn, y, kSize))
      if (shadingIn->fInstance == element.AsInstance())
        return shadingIn;
  return std::nullopt;
}

} // namespace

TEST(SwatchScene, TheBallShowsItsUVSquareProjectedTowardsTheCamera)
{
  SwatchScene scene;
  const std::optional<ShadingIn> top = FirstInMiddleColumn(scene, scene.Ball());
  ASSERT_TRUE(top);
  const TVector3 local = top->fGlobalPoint - SwatchScene::kBallCentre;
  EXPECT_NEAR(Length(local), SwatchScene::kBallRadius, 1e-5);
  EXPECT_EQ(top->fLocalPoint, local);
  EXPECT_NEAR(top->fUV.x, 0.5f, 1e-6) << "the middle column lies in the plane x = 0";
  // v rises with height: a point 0.8 above the centre in local z gives 0.5 + 0.4 = 0.9, the bound
  // checked next.
  EXPECT_NEAR(top->fUV.y, 0.5 + local.z / 2, 1e-6);
  EXPECT_GT(top->fUV.y, 0.9f) << "near the top of the ball";
  EXPECT_NEAR(Length(top->fGlobalNormal), 1.0, 1e-5);
  ExpectUnitAndAcross(top->fIsoU, top->fGlobalNormal);
  ExpectUnitAndAcross(top->fIsoV, top->fGlobalNormal);
  EXPECT_NEAR(top->fIsoU.x, 1.0f, 1e-5) << "u grows along x";
  EXPECT_GT(top->fIsoV.z, 0.0f) << "v grows upwards";
}

TEST(SwatchScene, TheFloorTileCarriesItsUVSquareAndTheSkyIsEmpty)
{
  SwatchScene scene;
  EXPECT_FALSE(scene.ShadingAt(kMiddleColumn, 0, kSize)) << "above the horizon";
  EXPECT_FALSE(scene.ShadingAt(0, kSize / 4, kSize)) << "beside the floor tile, short of the horizon";

  const std::optional<ShadingIn> floor = scene.ShadingAt(3, kSize - 1, kSize);
  ASSERT_TRUE(floor);
  EXPECT_EQ(floor->fInstance, scene.Floor().AsInstance());
  const TVector3& point = floor->fGlobalPoint;
  EXPECT_NEAR(point.z, 0.0f, 1e-6);
  // u is 0.5 + x / 6, so x from -3 to 3 spans 0 to 1; v likewise spans y from -4.5 to 1.5.
  EXPECT_NEAR(floor->fUV.x, 0.5 + point.x / 6, 1e-6);
  EXPECT_NEAR(floor->fUV.y, 0.5 + (point.y + 1.5) / 6, 1e-6);
  EXPECT_EQ(floor->fGlobalNormal, (TVector3{0, 0, 1}));
  EXPECT_EQ(floor->fIsoU, (TVector3{1, 0, 0}));
  EXPECT_EQ(floor->fIsoV, (TVector3{0, 1, 0}));
}

TEST(SwatchScene, NamesWhatShadersLookUp)
{
  SwatchScene scene;
  for (const char* name : {SwatchScene::kBallName, SwatchScene::kFloorName, SwatchScene::kLightName,
                           SwatchScene::kCameraName})
  {
    TMCFixedString255 text;
    text = name;
    TMCCountedPtr<IHostTreeElement> element;
    scene.Scene().FindTreeElementByName(element, text);
    EXPECT_TRUE(element) << name;
  }
  TMCCountedPtr<IHostRenderingModule> renderer;
  scene.Scene().GetRenderingModule(renderer);
  ASSERT_TRUE(renderer);
  TMCFixedString255 camera;
  renderer->GetCameraName(camera);
  EXPECT_EQ(camera, SwatchScene::kCameraName);
}
