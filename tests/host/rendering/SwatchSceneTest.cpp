/*
 * Checks SwatchScene's geometry through ShadingAt, which maps a pixel of a square swatch of a
 * given width to the shading point it sees, or to none. Tests cover the default ball on its floor
 * tile and the box and torus subjects, each against the UV mapping, normals and iso directions the
 * scene reports. They also check that the scene names every element shaders look up, that its
 * renderer reports the camera, and how the spot light is aimed. Each test builds its own scene.
 */
#include "host/rendering/SwatchScene.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/host/core/FindElement.h"
#include "tests/platform/KitPrinters.h"

namespace {

constexpr int kSize = 41;
// With a width of 41, the middle column is 20 and lies in the plane x = 0, as the first test
// relies on.
constexpr int kMiddleColumn = kSize / 2;

void ExpectUnitAndAcross(const TVector3& direction, const TVector3& normal)
{
  // The iso directions must be unit vectors lying in the surface, at right angles to the normal.
  EXPECT_NEAR(Length(direction), 1.0, 1e-5);
  EXPECT_NEAR(DotProduct(direction, normal), 0.0, 1e-5);
}

// The first row, from the top, whose middle pixel shows `element`.
std::optional<ShadingIn> FirstInMiddleColumn(SwatchScene& scene, SceneElement& element)
{
  // Scans rows from the top, so the first hit on the ball is near its top.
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
  const std::optional<ShadingIn> top = FirstInMiddleColumn(scene, scene.Subject());
  ASSERT_TRUE(top);
  const TVector3 local = top->fGlobalPoint - SwatchScene::kBallCentre;
  EXPECT_NEAR(Length(local), SwatchScene::kBallRadius, 1e-5);
  EXPECT_EQ(top->fLocalPoint, local);
  EXPECT_NEAR(top->fUV.x, 0.5f, 1e-6) << "the middle column lies in the plane x = 0";
  // v is 0.5 plus half the local height, so a v above 0.9 below needs a local z above 0.8.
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
  // The top row of the middle column sees sky. A left-edge pixel a quarter of the way down sees
  // nothing either: it falls beside the floor tile.
  EXPECT_FALSE(scene.ShadingAt(kMiddleColumn, 0, kSize)) << "above the horizon";
  EXPECT_FALSE(scene.ShadingAt(0, kSize / 4, kSize)) << "beside the floor tile, short of the horizon";

  const std::optional<ShadingIn> floor = scene.ShadingAt(3, kSize - 1, kSize);
  ASSERT_TRUE(floor);
  EXPECT_EQ(floor->fInstance, scene.Floor()->AsInstance());
  const TVector3& point = floor->fGlobalPoint;
  EXPECT_NEAR(point.z, 0.0f, 1e-6);
  // u = 0.5 + x / 6 spans 0 to 1 for x from -3 to 3, so x = 0 gives u = 0.5. v = 0.5 + (y + 1.5) /
  // 6 spans 0 to 1 for y from -4.5 to 1.5.
  EXPECT_NEAR(floor->fUV.x, 0.5 + point.x / 6, 1e-6);
  EXPECT_NEAR(floor->fUV.y, 0.5 + (point.y + 1.5) / 6, 1e-6);
  EXPECT_EQ(floor->fGlobalNormal, (TVector3{0, 0, 1}));
  EXPECT_EQ(floor->fIsoU, (TVector3{1, 0, 0}));
  EXPECT_EQ(floor->fIsoV, (TVector3{0, 1, 0}));
}

TEST(SwatchScene, TheBoxShowsThreeFacesThatMeetInUVWhereTheyMeetAtEdges)
{
  SwatchScene scene(SwatchSubject::Box);
  EXPECT_EQ(scene.Floor(), nullptr) << "nothing shares the box's UV square";
  constexpr int kWide = 96;
  // Each distinct local normal found marks one visible face.
  std::set<std::tuple<real32, real32, real32>> faces;
  int edges = 0;
  for (int y = 0; y < kWide; ++y)
    for (int x = 0; x < kWide; ++x)
    {
      const std::optional<ShadingIn> here = scene.ShadingAt(x, y, kWide);
      if (!here)
        continue;
      ASSERT_EQ(here->fInstance, scene.Subject().AsInstance());
      // Every point must map inside the unit UV square.
      EXPECT_TRUE(here->fUV.x >= 0 && here->fUV.x <= 1 && here->fUV.y >= 0 && here->fUV.y <= 1);
      faces.emplace(here->fLocalNormal.x, here->fLocalNormal.y, here->fLocalNormal.z);
      // A neighbour across an edge lies beside the point in UV too: about
      // a hundredth of the UV square to a pixel here.
      for (const auto& [dx, dy] : {std::pair(1, 0), std::pair(0, 1)})
        if (const std::optional<ShadingIn> next = scene.ShadingAt(x + dx, y + dy, kWide);
            next && !(next->fLocalNormal == here->fLocalNormal))
        {
          ++edges;
          EXPECT_LT(std::hypot(next->fUV.x - here->fUV.x, next->fUV.y - here->fUV.y), 0.03)
            << "across the edge at " << x << ", " << y;
        }
    }
  // Its own −x, −y and +z faces.
  EXPECT_EQ(faces, (std::set<std::tuple<real32, real32, real32>>{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}));
  // More than 48 neighbour pairs in a 96-pixel swatch must straddle a face edge.
  EXPECT_GT(edges, kWide / 2) << "three edges, each some way across the swatch";
}

TEST(SwatchScene, TheTorusStandsAloneWithItsRingAndTubeAsUV)
{
  SwatchScene scene(SwatchSubject::Torus);
  EXPECT_EQ(scene.Floor(), nullptr);
  constexpr int kWide = 64;
  int shown = 0;
  bool inside = false;
  for (int y = 0; y < kWide; ++y)
    for (int x = 0; x < kWide; ++x)
      if (const std::optional<ShadingIn> point = scene.ShadingAt(x, y, kWide))
      {
        ++shown;
        ASSERT_EQ(point->fInstance, scene.Subject().AsInstance());
        // v is 0.5 on the tube's outer equator, 0 or 1 on its inner one.
        const TVector3& local = point->fLocalPoint;
        // Distance from the torus axis in the local xy-plane; beyond the ring radius the point is
        // on the tube's outer half.
        const real64 fromAxis = std::hypot(local.x, local.y);
        // u is the angle around the axis mapped from [-π, π] to [0, 1]: a point on the +x axis has
        // angle 0 and u = 0.5.
        EXPECT_NEAR(point->fUV.x, 0.5 + std::atan2(local.y, local.x) / (2 * std::numbers::pi), 1e-5);
        // Points outside the ring radius must have v within 0.25 of 0.5, and points inside must
        // not.
        EXPECT_EQ(fromAxis > SwatchScene::kTorusRingRadius, std::fabs(point->fUV.y - 0.5f) < 0.25f);
        inside = inside || fromAxis < SwatchScene::kTorusRingRadius;
      }
  // More than a quarter of the 4096 pixels must show the torus.
  EXPECT_GT(shown, kWide * kWide / 4);
  EXPECT_TRUE(inside) << "the tilt shows the inside of the ring";
  EXPECT_FALSE(scene.ShadingAt(kWide / 2, kWide / 2, kWide)) << "the hole";
}

TEST(SwatchScene, NamesWhatShadersLookUp)
{
  const struct
  {
    SwatchSubject subject;
    std::vector<const char*> surfaces;
  } scenes[] = {{SwatchSubject::BallOnFloor, {SwatchScene::kBallName, SwatchScene::kFloorName}},
                {SwatchSubject::Box, {SwatchScene::kBoxName}},
                {SwatchSubject::Torus, {SwatchScene::kTorusName}}};
  // Each subject has its own surfaces but shares the two lights, the spot and the camera.
  for (const auto& [subject, surfaces] : scenes)
  {
    SwatchScene scene(subject);
    std::vector<const char*> names = surfaces;
    names.insert(names.end(), {SwatchScene::kLightName, SwatchScene::kBackLightName, SwatchScene::kSpotName,
                               SwatchScene::kCameraName});
    for (const char* name : names)
      EXPECT_TRUE(FindElement(scene.Scene(), name)) << name;
    TMCCountedPtr<IHostRenderingModule> renderer;
    // The scene's renderer must report the same camera name the scene gives its camera element.
    scene.Scene().GetRenderingModule(renderer);
    ASSERT_TRUE(renderer);
    TMCFixedString255 camera;
    renderer->GetCameraName(camera);
    EXPECT_EQ(camera, SwatchScene::kCameraName);
  }
}

TEST(SwatchScene, TheSpotShinesDownOntoTheFloorInFrontOfTheBall)
{
  SwatchScene scene;
  const TMCCountedPtr<IHostTreeElement> element = FindElement(scene.Scene(), SwatchScene::kSpotName);
  ASSERT_TRUE(element);
  const TMCCountedPtr<IHostLight> spot = QueryInterfaceOf<IHostLight>(element.Get());
  ASSERT_TRUE(spot);
  TLightInfo info;
  spot->GetLightInfo(info);
  EXPECT_EQ(info.fLightType, 3);
  EXPECT_GT(info.fAngleA, info.fAngleB) << "the wider angle first";
  TAffineTransform transform;
  spot->GetGlobalTransform(transform);
  // The spot's rotation must leave the downward axis unchanged.
  EXPECT_EQ((transform.fMatrix * TVector3{0, 0, -1}), (TVector3{0, 0, -1})) << "its axis points down";

  // The floor straight below it is in its cone and within its near range.
  const TVector3 below{SwatchScene::kSpotPosition.x, SwatchScene::kSpotPosition.y, 0};
  // The point on the ground below the spot must lie within the floor tile's half-width in x and in
  // y from the tile's centre.
  EXPECT_TRUE(std::fabs(below.x) < SwatchScene::kFloorHalfWidth &&
              std::fabs(below.y - SwatchScene::kFloorCentre.y) < SwatchScene::kFloorHalfWidth);
  TVector3 direction;
  real32 distance = 0;
  spot->GetDirectionToLight(below, direction, distance);
  // Its distance to the spot must be within the near range.
  EXPECT_LE(distance, info.fRangeNear);
}
