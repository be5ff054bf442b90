/*
 * Checks the reference scene that host tests use. It covers lookup of tree elements by exact name,
 * the optional top group, the rendering camera, transforms and the raw transform record, and which
 * interfaces each kind of element answers. It also covers light queries and ray intersection with
 * sphere, plane, box and torus targets. Cast bundles a hit, a ray and a request for each shot.
 * CurvatureAt turns the tangents and normal derivatives in a hit into Gaussian curvature, so the
 * tests can check the surface's shape and not only where the ray met it.
 */
#include <cstring>
#include <numbers>

#include <gtest/gtest.h>

#include "framework/TRayCastRequest.h"
#include "host/core/ReferenceScene.h"
#include "platform/kit/TMCFixedString.h"
#include "tests/host/core/FindElement.h"
#include "tests/platform/KitPrinters.h"

namespace {

// True when the object hands back a non-empty pointer for Interface.
template <class Interface>
bool Answers(IMCUnknown* object)
{
  return static_cast<bool>(QueryInterfaceOf<Interface>(object));
}

// Gaussian curvature from what a hit record reports, with the normal's
// derivatives taken as the negated shape operator.
real64 CurvatureAt(const TRayHit& hit)
{
  const TVector3& xu = hit.fShadingIn.fIsoU;
  const TVector3& xv = hit.fShadingIn.fIsoV;
  // l, m and n form the second fundamental form in the isoU/isoV basis, and |xu × xv|² equals EG −
  // F². For a sphere of radius 2 with unit, perpendicular tangents, l = n = ±0.5 and m = 0, giving
  // 0.25.
  const TMatrix33 shape = hit.fNormalDerivatives * -1.0f;
  const real64 l = DotProduct(shape * xu, xu);
  const real64 m = DotProduct(shape * xv, xu);
  const real64 n = DotProduct(shape * xv, xv);
  return (l * n - m * m) / SquaredLength(CrossProduct(xu, xv));
}

struct Cast
{
  // Members initialise in declaration order, so hit and ray exist before request binds to them;
  // moving request above either would bind it to unconstructed objects.
  Cast(const TVector3& origin, const TVector3& direction) : ray(origin, direction), request(hit, ray) {}

  // The tag is set here so a test can check that a hit leaves it untouched.
  TRayHit hit{0xFFFFFFFD};
  TRay ray;
  TRayCastRequest request;
};

} // namespace

TEST(ReferenceScene, FindsElementsByTheirExactNameOnly)
{
  ReferenceScene scene;
  SceneElement& ball = scene.Add("Ball");
  scene.Add("Ball 2");
  EXPECT_EQ(FindElement(scene, "Ball").Get(), &ball);
  EXPECT_FALSE(FindElement(scene, "ball")) << "case counts";
  EXPECT_FALSE(FindElement(scene, "Bal"));
  EXPECT_FALSE(FindElement(scene, ""));
  // "World" names the top group, which is found like any other element.
  EXPECT_EQ(FindElement(scene, "World").Get(), scene.Root());

  // held starts non-empty to show that a miss clears it. The zero count afterwards shows no
  // reference was left behind.
  TMCCountedPtr<IHostTreeElement> held(&ball);
  TMCFixedString255 missing;
  missing = "Cube";
  scene.FindTreeElementByName(held, missing);
  EXPECT_FALSE(held) << "a miss leaves the out-argument empty";
  EXPECT_EQ(scene.ReferencesHeld(), 0u);
}

TEST(ReferenceScene, HasATopGroupUnlessToldOtherwise)
{
  ReferenceScene scene;
  TMCCountedPtr<IMCUnknown> group;
  scene.GetRootGroup(group);
  EXPECT_EQ(QueryInterfaceOf<IHostTreeElement>(group.Get()).Get(), scene.Root());
  EXPECT_EQ(scene.Add("Ball").Name(), "Ball");
  EXPECT_EQ(scene.Root()->Children().size(), 1u);

  // Without a top group GetRootGroup answers empty, yet Add still registers elements for lookup.
  ReferenceScene bare(ReferenceScene::RootGroup::Absent);
  bare.GetRootGroup(group);
  EXPECT_FALSE(group);
  EXPECT_TRUE(FindElement(bare, "Ball") == nullptr);
  bare.Add("Ball");
  EXPECT_TRUE(FindElement(bare, "Ball")) << "elements are found without a top group";
}

TEST(ReferenceScene, NamesTheRenderingCameraWhenItHasARenderer)
{
  ReferenceScene scene;
  TMCCountedPtr<IHostRenderingModule> renderer;
  // Until RenderFrom is called the scene has no rendering module.
  scene.GetRenderingModule(renderer);
  EXPECT_FALSE(renderer);
  scene.RenderFrom("Camera 2");
  scene.GetRenderingModule(renderer);
  ASSERT_TRUE(renderer);
  TMCFixedString255 name;
  renderer->GetCameraName(name);
  EXPECT_EQ(name, "Camera 2");
}

TEST(ReferenceScene, ElementsAnswerTheirPlaceAndTheirTransformRecord)
{
  ReferenceScene scene;
  SceneElement& ball = scene.Add("Ball").At({1, 2, 3}).WithHotPoint({0.5f, 0, -1}).Scaled(2, {1, 3, 5});
  TAffineTransform transform;
  ball.GetGlobalTransform(transform);
  EXPECT_EQ(transform.fTranslation, (TVector3{1, 2, 3}));
  TVector3 hotPoint;
  ball.GetHotPoint(hotPoint);
  EXPECT_EQ(hotPoint, (TVector3{0.5f, 0, -1}));

  TTransform record;
  ball.GetTreeTransform(record);
  real32 uniform = 0;
  TVector3 perAxis;
  // The uniform scale sits 120 bytes into the record, with the per-axis scale right after it at
  // 124; memcpy reads them byte for byte.
  std::memcpy(&uniform, reinterpret_cast<const char*>(&record) + 120, sizeof uniform);
  std::memcpy(&perAxis, reinterpret_cast<const char*>(&record) + 124, sizeof perAxis);
  EXPECT_EQ(uniform, 2.0f);
  EXPECT_EQ(perAxis, (TVector3{1, 3, 5}));

  TMCCountedPtr<I3DShScene> owner;
  ball.GetScene(owner);
  EXPECT_EQ(owner.Get(), &scene);
  SceneElement loose("Loose");
  loose.GetScene(owner);
  EXPECT_FALSE(owner) << "an element outside any scene";
}

TEST(ReferenceScene, AnswersOnlyTheInterfacesAnElementWasGiven)
{
  ReferenceScene scene;
  SceneElement& plain = scene.Add("Plain");
  SceneElement& lamp = scene.Add("Lamp").AsLight({});
  SceneElement& target = scene.Add("Target").AsTarget(RayTarget::Sphere(1));
  SceneElement& hidden = scene.Add("Hidden").RefusingTreeElement();

  // A plain element answers only as a tree element. AsLight adds IHostLight, AsTarget adds
  // IHostInstance, and RefusingTreeElement withdraws IHostTreeElement.
  EXPECT_TRUE(Answers<IHostTreeElement>(plain.AsInstance()));
  EXPECT_FALSE(Answers<IHostLight>(plain.AsInstance()));
  EXPECT_FALSE(Answers<IHostInstance>(plain.AsInstance()));
  EXPECT_TRUE(Answers<IHostLight>(lamp.AsInstance()));
  EXPECT_FALSE(Answers<IHostInstance>(lamp.AsInstance()));
  EXPECT_TRUE(Answers<IHostInstance>(target.AsInstance()));
  EXPECT_FALSE(Answers<IHostTreeElement>(hidden.AsInstance()));
  EXPECT_EQ(scene.ReferencesHeld(), 0u);
}

TEST(ReferenceScene, LightsAnswerDirectionDistanceDescriptionAndBrightness)
{
  ReferenceScene scene;
  SceneLight light;
  light.info.fLightType = 3;
  light.info.fAngleA = 40;
  light.brightness = 2.5f;
  SceneElement& lamp = scene.Add("Lamp").At({0, 0, 10}).AsLight(light);

  TVector3 direction;
  real32 distance = 0;
  // Lamp at z = 10, point at z = 4: the unit direction is +z and the distance is 6.
  lamp.GetDirectionToLight({0, 0, 4}, direction, distance);
  EXPECT_EQ(direction, (TVector3{0, 0, 1}));
  EXPECT_EQ(distance, 6.0f);
  TLightInfo info;
  lamp.GetLightInfo(info);
  EXPECT_EQ(info.fLightType, 3);
  EXPECT_EQ(info.fAngleA, 40.0f);

  real32 brightness = 0;
  // Brightness is read through the "brit" parameter. A light built with no brightness fails the
  // call and leaves the output as it was.
  EXPECT_EQ(lamp.GetParameterValue(MakeFourCC("brit"), &brightness), MC_S_OK);
  EXPECT_EQ(brightness, 2.5f);
  SceneElement& dim = scene.Add("Dim").AsLight({.info = {}, .brightness = std::nullopt});
  brightness = -1;
  EXPECT_NE(dim.GetParameterValue(MakeFourCC("brit"), &brightness), MC_S_OK);
  EXPECT_EQ(brightness, -1.0f) << "a light without a brightness writes nothing";
}

TEST(ReferenceScene, ASphereOfRadiusTwoReportsCurvatureAQuarter)
{
  ReferenceScene scene;
  SceneElement& ball = scene.Add("Ball").At({0, 0, 5}).AsTarget(RayTarget::Sphere(2));
  // Radius 2 centred at z = 5: a ray from the origin along +z meets the near side at z = 3,
  // distance 3, with the normal facing back down −z.
  Cast cast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(ball.IntersectRay(cast.request));
  const TRayHit& hit = cast.hit;
  EXPECT_EQ(hit.fDistance, 3.0f);
  EXPECT_EQ(hit.fShadingIn.fGlobalPoint, (TVector3{0, 0, 3}));
  EXPECT_EQ(hit.fShadingIn.fGlobalNormal, (TVector3{0, 0, -1}));
  EXPECT_EQ(DotProduct(hit.fShadingIn.fIsoU, hit.fShadingIn.fGlobalNormal), 0.0);
  EXPECT_EQ(DotProduct(hit.fShadingIn.fIsoV, hit.fShadingIn.fGlobalNormal), 0.0);
  EXPECT_NEAR(CurvatureAt(hit), 0.25, 1e-6);
  EXPECT_EQ(hit.fCompletion, nullptr) << "this target sets no completion callback";
  EXPECT_EQ(hit.fTag, 0xFFFFFFFDu);
}

TEST(ReferenceScene, APlaneIsFlatWhereverTheRayMeetsIt)
{
  ReferenceScene scene;
  SceneElement& floor = scene.Add("Floor").At({0, 0, -1}).AsTarget(RayTarget::Plane({0, 0, 2}));
  // The ray drops one unit in z per unit of distance, so from z = 1 it meets the plane at z = −1
  // at distance 2, having moved 1 in x.
  Cast cast({3, 4, 1}, {0.5f, 0, -1});
  ASSERT_TRUE(floor.IntersectRay(cast.request));
  EXPECT_EQ(cast.hit.fDistance, 2.0f);
  EXPECT_EQ(cast.hit.fShadingIn.fGlobalPoint, (TVector3{4, 4, -1}));
  EXPECT_EQ(cast.hit.fShadingIn.fGlobalNormal, (TVector3{0, 0, 1}));
  EXPECT_EQ(cast.hit.fNormalDerivatives, TMatrix33());
  EXPECT_EQ(CurvatureAt(cast.hit), 0.0);

  // This ray stays at z = 1, so it never reaches the plane at z = −1.
  Cast along({0, 0, 1}, {1, 0, 0});
  EXPECT_FALSE(floor.IntersectRay(along.request)) << "a ray parallel to the plane";
}

// A quarter turn about z: the shape's own x lies along the scene's y, its
// own y along the scene's −x.
constexpr TMatrix33 kQuarterTurn{{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}};
// A quarter tilt about x: the shape's own z lies along the scene's −y.
constexpr TMatrix33 kQuarterTilt{{{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}};

// Component-wise closeness, because these vectors come from rotations and square roots.
void ExpectNear(const TVector3& actual, const TVector3& expected, real64 tolerance)
{
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Both tangents must be unit length, perpendicular to the normal and to each other.
void ExpectTangentFrame(const ShadingIn& surface)
{
  EXPECT_NEAR(Length(surface.fIsoU), 1.0, 1e-5);
  EXPECT_NEAR(Length(surface.fIsoV), 1.0, 1e-5);
  EXPECT_NEAR(DotProduct(surface.fIsoU, surface.fGlobalNormal), 0.0, 1e-5);
  EXPECT_NEAR(DotProduct(surface.fIsoV, surface.fGlobalNormal), 0.0, 1e-5);
  EXPECT_NEAR(DotProduct(surface.fIsoU, surface.fIsoV), 0.0, 1e-5);
}

TEST(ReferenceScene, ATurnedBoxShowsTheFaceARayMeetsFirstFlatToItsEdges)
{
  ReferenceScene scene;
  // Half sizes 1, 2 and 3 along its own axes.
  SceneElement& box = scene.Add("Box").At({0, 0, 10}).AsTarget(RayTarget::Box({1, 2, 3}, kQuarterTurn));
  // Each row holds a ray and its expected hit. Along +z the face at 10 − 3 = 7 is met first. From
  // x = −5 the face is at x = −2 (own half size 2), and from y = −5 it is at y = −1 (own half size
  // 1). From the centre, direction length 2, the ray leaves at z = 13, 3 scene units, so distance
  // 1.5.
  const struct
  {
    TVector3 origin;
    TVector3 direction;
    real32 distance = 0;
    TVector3 normal;
    TVector3 localNormal;
  } rays[] = {
    {{0, 0, 0}, {0, 0, 1}, 7, {0, 0, -1}, {0, 0, -1}},
    // Its own y reaches 2 along the scene's x, its own x 1 along y.
    {{-5, 0.5f, 10}, {1, 0, 0}, 3, {-1, 0, 0}, {0, 1, 0}},
    {{0.5f, -5, 11}, {0, 1, 0}, 4, {0, -1, 0}, {-1, 0, 0}},
    // From inside, the face the ray leaves by, in units of its direction.
    {{0, 0, 10}, {0, 0, 2}, 1.5f, {0, 0, 1}, {0, 0, 1}},
  };
  for (const auto& ray : rays)
  {
    SCOPED_TRACE(testing::Message() << "towards " << ray.direction.x << ", " << ray.direction.y << ", "
                                    << ray.direction.z);
    Cast cast(ray.origin, ray.direction);
    ASSERT_TRUE(box.IntersectRay(cast.request));
    const ShadingIn& surface = cast.hit.fShadingIn;
    EXPECT_FLOAT_EQ(cast.hit.fDistance, ray.distance);
    EXPECT_EQ(surface.fGlobalNormal, ray.normal);
    EXPECT_EQ(surface.fLocalNormal, ray.localNormal);
    const TVector3 offset = surface.fGlobalPoint - TVector3{0, 0, 10};
    // A scene offset (x, y, z) from the centre is (y, −x, z) in the box's own axes under the
    // quarter turn.
    ExpectNear(surface.fLocalPoint, {offset.y, -offset.x, offset.z}, 1e-6);
    EXPECT_EQ(cast.hit.fNormalDerivatives, TMatrix33());
    ExpectTangentFrame(surface);
  }

  Cast beside({2.5f, 0, 0}, {0, 0, 1});
  // x = 2.5 lies past the half size 2 that own y spans along the scene's x.
  EXPECT_FALSE(box.IntersectRay(beside.request)) << "beyond its own y";
  Cast along({0, 1.5f, 0}, {0, 0, 1});
  EXPECT_FALSE(box.IntersectRay(along.request)) << "beyond its own x, parallel to the faces it spans";
  Cast short_of({0, 0, 0}, {0, 0, 1});
  // The first face is at distance 7, just past this 6.99 limit.
  short_of.request.fMaxDistance = 6.99f;
  EXPECT_FALSE(box.IntersectRay(short_of.request)) << "short of the window";
}

TEST(ReferenceScene, ATorusCurvesLikeABallOutsideAndLikeASaddleInside)
{
  ReferenceScene scene;
  // Ring 2, tube 0.5: curvature cos(tube angle) / (tube × distance from the axis).
  SceneElement& torus = scene.Add("Torus").At({0, 0, 0}).AsTarget(RayTarget::Torus(2, 0.5f));
  // Ring 2, tube 0.5, axis along z. From x = 5 the outside is at 2.5, curvature 1/(0.5·2.5) = 0.8.
  // From the centre the inside is at 1.5, where the tube angle's cosine is −1. From above, the top
  // of the tube is at z = 0.5, distance 4.5, curvature 0. The diagonal ray's direction has length
  // √2, so reaching radius 2.5 takes 4 − 2.5/√2 units.
  const struct
  {
    TVector3 origin;
    TVector3 direction;
    real64 distance = 0;
    TVector3 normal;
    real64 curvature = 0;
  } rays[] = {
    {{5, 0, 0}, {-1, 0, 0}, 2.5f, {1, 0, 0}, 1 / (0.5 * 2.5)},
    // From the hole onto the inside.
    {{0, 0, 0}, {1, 0, 0}, 1.5f, {-1, 0, 0}, -1 / (0.5 * 1.5)},
    {{0, -2, 5}, {0, 0, -1}, 4.5f, {0, 0, 1}, 0},
    // Diagonally onto the outside, 45 degrees round the ring.
    {{4, 4, 0}, {-1, -1, 0}, 4 - 2.5 / std::numbers::sqrt2, {0.70710678f, 0.70710678f, 0}, 1 / (0.5 * 2.5)},
  };
  for (const auto& ray : rays)
  {
    SCOPED_TRACE(testing::Message() << "from " << ray.origin.x << ", " << ray.origin.y << ", " << ray.origin.z);
    Cast cast(ray.origin, ray.direction);
    ASSERT_TRUE(torus.IntersectRay(cast.request));
    EXPECT_NEAR(cast.hit.fDistance, ray.distance, 1e-5);
    ExpectNear(cast.hit.fShadingIn.fGlobalNormal, ray.normal, 1e-5);
    EXPECT_NEAR(CurvatureAt(cast.hit), ray.curvature, 1e-4);
    ExpectTangentFrame(cast.hit.fShadingIn);
  }

  Cast upTheAxis({0, 0, -5}, {0, 0, 1});
  // The tube's inner edge is at radius 1.5, so a ray up the axis passes through the hole.
  EXPECT_FALSE(torus.IntersectRay(upTheAxis.request)) << "through the hole";
  Cast grazing({-5, 0, 0.51f}, {1, 0, 0});
  // The tube reaches only z = 0.5.
  EXPECT_FALSE(torus.IntersectRay(grazing.request)) << "just above the tube";

  // As a curvature probe casts: from one unit outside, back to just inside.
  Cast probe({3.5f, 0, 0}, {-1, 0, 0});
  // From x = 3.5 the outside at 2.5 is exactly 1 away, inside the 1.01 window. From 3.6 it is 1.1
  // away, outside it.
  probe.request.fMaxDistance = 1.01f;
  ASSERT_TRUE(torus.IntersectRay(probe.request));
  EXPECT_NEAR(probe.hit.fDistance, 1.0, 1e-5);
  Cast shortProbe({3.6f, 0, 0}, {-1, 0, 0});
  shortProbe.request.fMaxDistance = 1.01f;
  EXPECT_FALSE(torus.IntersectRay(shortProbe.request));

  // Tilted, its ring stands upright in the plane y = 0; the local point and
  // normal are in its own axes.
  SceneElement& upright = scene.Add("Upright").At({0, 0, 0}).AsTarget(RayTarget::Torus(2, 0.5f, kQuarterTilt));
  // Own z lies along the scene's −y, so own y lies along +z. The ray from z = 5 meets the ring's
  // top at z = 2.5, where the local normal is own +y and the curvature matches the outside, 0.8.
  Cast down({0, 0, 5}, {0, 0, -1});
  ASSERT_TRUE(upright.IntersectRay(down.request));
  EXPECT_NEAR(down.hit.fDistance, 2.5, 1e-5);
  ExpectNear(down.hit.fShadingIn.fGlobalNormal, {0, 0, 1}, 1e-5);
  ExpectNear(down.hit.fShadingIn.fLocalNormal, {0, 1, 0}, 1e-5);
  ExpectNear(down.hit.fShadingIn.fLocalPoint, {0, 2.5f, 0}, 1e-5);
  EXPECT_NEAR(CurvatureAt(down.hit), 0.8, 1e-4);
}

TEST(ReferenceScene, HitsCountOnlyWithinTheRequestsWindow)
{
  ReferenceScene scene;
  SceneElement& ball = scene.Add("Ball").At({0, 0, 5}).AsTarget(RayTarget::Sphere(2));
  // The near hit is at 3 and the far hit at 7. Windows ending before 3 miss, starting past 3 give
  // 7, starting past 7 miss, and a window reaching below zero still gives 3.
  const struct
  {
    real32 from;
    real32 to;
    bool hits;
    real32 distance;
  } windows[] = {{0, 1e30f, true, 3}, {0, 3, true, 3}, {0, 2.99f, false, 0},
                 {3.5f, 10, true, 7}, {7.01f, 10, false, 0}, {-10, 10, true, 3}};
  for (const auto& window : windows)
  {
    Cast cast({0, 0, 0}, {0, 0, 1});
    cast.request.fMinDistance = window.from;
    cast.request.fMaxDistance = window.to;
    SCOPED_TRACE(testing::Message() << window.from << " to " << window.to);
    EXPECT_EQ(ball.IntersectRay(cast.request), window.hits);
    if (window.hits)
    {
      EXPECT_EQ(cast.hit.fDistance, window.distance) << "the nearer hit in the window";
    }
  }

  // Distances count in units of the direction: a ray of direction length 2
  // reaches the surface at distance 1.5.
  Cast scaled({0, 0, 0}, {0, 0, 2});
  // 1.51 is just past the 1.5 this ray needs, since its direction has length 2.
  scaled.request.fMaxDistance = 1.51f;
  ASSERT_TRUE(ball.IntersectRay(scaled.request));
  EXPECT_EQ(scaled.hit.fShadingIn.fGlobalPoint, (TVector3{0, 0, 3}));
  // Six window casts plus the scaled one.
  EXPECT_EQ(ball.IntersectCalls(), 7);
}

TEST(ReferenceScene, ATargetCanSetACompletionCallbackOnItsHits)
{
  ReferenceScene scene;
  SceneElement& ball = scene.Add("Ball").At({0, 0, 5}).AsTarget(RayTarget::Sphere(2)).WithHitCallback();
  Cast cast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(ball.IntersectRay(cast.request));
  ASSERT_NE(cast.hit.fCompletion, nullptr);
  // The flag is set before the call, and HitCallbacksSawFlagSet confirms the callback read the hit
  // it was given.
  cast.hit.fFlag3 = 1;
  cast.hit.fCompletion(cast.hit);
  EXPECT_EQ(ball.HitCallbackCalls(), 1);
  EXPECT_TRUE(ball.HitCallbacksSawFlagSet());

  Cast miss({0, 0, 0}, {1, 0, 0});
  EXPECT_FALSE(ball.IntersectRay(miss.request));
  EXPECT_EQ(miss.hit.fCompletion, nullptr) << "a miss sets no callback";
}
