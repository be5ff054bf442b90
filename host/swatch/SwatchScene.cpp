#include "host/swatch/SwatchScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "framework/TRayCastRequest.h"

namespace {

// The camera looks at a point in front of the ball, 50 degrees wide.
constexpr TVector3 kLookAt{0, -0.6f, 0.55f};
constexpr real64 kHalfFieldTangent = 0.466;
// What a host's ray cast tags its hit record with.
constexpr uint32 kHitTag = 0xFFFFFFFD;
// The box's UV hexagon reaches this far from the UV square's centre: on a
// grid of 256 cells, as the corner shader's coarsest, a cell of a face is
// about a pixel of a default swatch, so that shading fills its cells.
constexpr real64 kBoxUVRadius = 0.2;

struct CameraFrame
{
  TVector3 forward;
  TVector3 right;
  TVector3 up;
};

CameraFrame FrameOfCamera()
{
  CameraFrame frame;
  frame.forward = kLookAt - SwatchScene::kCameraPosition;
  Normalize(frame.forward);
  frame.right = CrossProduct(frame.forward, TVector3{0, 0, 1});
  Normalize(frame.right);
  frame.up = CrossProduct(frame.right, frame.forward);
  return frame;
}

// The ball's UV is projected along the line of sight: u across it, v up it,
// each 0 to 1 over its diameter, so that a pattern on the UV square shows
// undistorted on the half facing the camera.
TVector2 BallUV(const TVector3& local)
{
  return {0.5f + local.x / (2 * SwatchScene::kBallRadius), 0.5f + local.z / (2 * SwatchScene::kBallRadius)};
}

// A direction's part along the surface at `normal`, made unit; none when the
// direction is the normal's own.
std::optional<TVector3> AlongSurface(const TVector3& direction, const TVector3& normal)
{
  TVector3 along = direction - normal * static_cast<real32>(DotProduct(direction, normal));
  if (!Normalize(along, 1e-6))
    return std::nullopt;
  return along;
}

// The directions in which u and v grow on the ball. Where the projection
// has no direction, at the ball's rim, the hit's tangents stay.
void BallIsoDirections(ShadingIn& shadingIn)
{
  const std::optional<TVector3> isoU = AlongSurface({1, 0, 0}, shadingIn.fGlobalNormal);
  const std::optional<TVector3> isoV = AlongSurface({0, 0, 1}, shadingIn.fGlobalNormal);
  if (!isoU || !isoV)
    return;
  shadingIn.fIsoU = *isoU;
  shadingIn.fIsoV = *isoV;
}

// The box's UV: its surface seen along the diagonal from its centre through
// the corner of its three visible faces (−x, −y and +z of its own axes), u
// to the right and v up, so that the three faces make a hexagon in which
// faces that meet at an edge meet.
TVector2 BoxUV(const TVector3& local)
{
  // The cube's outline seen along a diagonal reaches √(8/3) half sizes from its centre.
  const real64 scale = kBoxUVRadius / (std::sqrt(8.0 / 3.0) * SwatchScene::kBoxHalfSize);
  const real64 across = (static_cast<real64>(local.x) - local.y) / std::numbers::sqrt2;
  const real64 up = (static_cast<real64>(local.x) + local.y + 2.0 * local.z) / std::sqrt(6.0);
  return {static_cast<real32>(0.5 + across * scale), static_cast<real32>(0.5 + up * scale)};
}

// The torus's UV: the turn around its ring, then the turn around its tube
// from its outside, each 0 to 1.
TVector2 TorusUV(const TVector3& local)
{
  const real64 fromAxis = std::hypot(static_cast<real64>(local.x), static_cast<real64>(local.y));
  const real64 aroundRing = std::atan2(static_cast<real64>(local.y), static_cast<real64>(local.x));
  const real64 aroundTube = std::atan2(static_cast<real64>(local.z), fromAxis - SwatchScene::kTorusRingRadius);
  return {static_cast<real32>(0.5 + aroundRing / (2 * std::numbers::pi)),
          static_cast<real32>(0.5 + aroundTube / (2 * std::numbers::pi))};
}

// The floor is a square tile; its UV square covers it.
bool OnFloorTile(const TVector3& point)
{
  return std::fabs(point.x - SwatchScene::kFloorCentre.x) <= SwatchScene::kFloorHalfWidth &&
         std::fabs(point.y - SwatchScene::kFloorCentre.y) <= SwatchScene::kFloorHalfWidth;
}

// A turn by `degrees` about the upright (z).
TMatrix33 TurnAboutUpright(real64 degrees)
{
  const auto c = static_cast<real32>(std::cos(degrees * std::numbers::pi / 180));
  const auto s = static_cast<real32>(std::sin(degrees * std::numbers::pi / 180));
  return {{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}}};
}

// A tilt by `degrees` about x, which takes the upright towards −y, where the
// camera stands.
TMatrix33 TiltTowardsCamera(real64 degrees)
{
  const auto c = static_cast<real32>(std::cos(degrees * std::numbers::pi / 180));
  const auto s = static_cast<real32>(std::sin(degrees * std::numbers::pi / 180));
  return {{{{1, 0, 0}, {0, c, -s}, {0, s, c}}}};
}

// left × right: the rotation `right`, then `left`.
TMatrix33 Product(const TMatrix33& left, const TMatrix33& right)
{
  TMatrix33 product;
  for (std::size_t row = 0; row < 3; ++row)
    for (std::size_t column = 0; column < 3; ++column)
      product(row, column) = static_cast<real32>(DotProduct(left.Row(row), right.Column(column)));
  return product;
}

SceneElement& AddSubject(ReferenceScene& scene, SwatchSubject subject)
{
  switch (subject)
  {
  case SwatchSubject::Box:
    return scene.Add(SwatchScene::kBoxName)
      .At(SwatchScene::kBoxCentre)
      .AsTarget(RayTarget::Box({SwatchScene::kBoxHalfSize, SwatchScene::kBoxHalfSize, SwatchScene::kBoxHalfSize},
                               Product(TiltTowardsCamera(SwatchScene::kBoxTilt),
                                       TurnAboutUpright(SwatchScene::kBoxTurn))));
  case SwatchSubject::Torus:
    return scene.Add(SwatchScene::kTorusName)
      .At(SwatchScene::kTorusCentre)
      .AsTarget(RayTarget::Torus(SwatchScene::kTorusRingRadius, SwatchScene::kTorusTubeRadius,
                                 TiltTowardsCamera(SwatchScene::kTorusTilt)));
  case SwatchSubject::BallOnFloor:
    break;
  }
  return scene.Add(SwatchScene::kBallName)
    .At(SwatchScene::kBallCentre)
    .AsTarget(RayTarget::Sphere(SwatchScene::kBallRadius));
}

} // namespace

SwatchScene::SwatchScene(SwatchSubject subject)
    : fSubjectKind(subject), fSubject(AddSubject(fScene, subject))
{
  if (subject == SwatchSubject::BallOnFloor)
    fFloor = &fScene.Add(kFloorName).At({0, 0, 0}).AsTarget(RayTarget::Plane({0, 0, 1}));
  TLightInfo light;
  light.fLightType = 1;
  light.fLightColor = {1.0f, 0.95f, 0.85f};
  light.fLightColor2 = light.fLightColor;
  light.fRangeNear = 0;
  light.fRangeFar = 1000;
  fScene.Add(kLightName).At(kLightPosition).AsLight({.info = light});
  fScene.Add(kBackLightName).At(kBackLightPosition).AsLight({.info = light});
  // A spot light shines along its own −z: here straight down.
  TLightInfo spot = light;
  spot.fLightType = 3;
  spot.fAngleA = kSpotWideAngle;
  spot.fAngleB = kSpotNarrowAngle;
  // Full strength over the whole scene: no falloff within 100 units.
  spot.fRangeNear = 100;
  fScene.Add(kSpotName).At(kSpotPosition).AsLight({.info = spot});
  fScene.Add(kCameraName).At(kCameraPosition);
  fScene.RenderFrom(kCameraName);
}

void SwatchScene::DescribeSubjectSurface(ShadingIn& shadingIn) const
{
  switch (fSubjectKind)
  {
  case SwatchSubject::BallOnFloor:
    shadingIn.fUV = BallUV(shadingIn.fLocalPoint);
    BallIsoDirections(shadingIn);
    return;
  case SwatchSubject::Box:
    shadingIn.fUV = BoxUV(shadingIn.fLocalPoint);
    return;
  case SwatchSubject::Torus:
    shadingIn.fUV = TorusUV(shadingIn.fLocalPoint);
    return;
  }
}

std::optional<ShadingIn> SwatchScene::ShadingAt(int x, int y, int size)
{
  std::optional<SurfaceHit> hit = HitAt(x, y, size);
  if (!hit)
    return std::nullopt;
  return hit->shadingIn;
}

std::optional<SurfaceHit> SwatchScene::HitAt(int x, int y, int size, PixelOffset offset)
{
  static const CameraFrame frame = FrameOfCamera();
  const real64 across = ((x + offset.across) / size * 2 - 1) * kHalfFieldTangent;
  const real64 down = ((y + offset.down) / size * 2 - 1) * kHalfFieldTangent;
  TVector3 direction = frame.forward + frame.right * static_cast<real32>(across) - frame.up * static_cast<real32>(down);
  Normalize(direction);

  TRay ray(kCameraPosition, direction);
  TRayHit hit(kHitTag);
  TRayCastRequest request(hit, ray);
  SceneElement* nearest = nullptr;
  for (SceneElement* element : {&fSubject, fFloor})
    if (element != nullptr && element->IntersectRay(request) &&
        (element != fFloor || OnFloorTile(hit.fShadingIn.fGlobalPoint)))
    {
      nearest = element;
      // Only a nearer surface may replace this hit.
      request.fMaxDistance = hit.fDistance;
    }
  if (nearest == nullptr)
    return std::nullopt;

  SurfaceHit surfaceHit{hit.fShadingIn, nearest == &fSubject ? SwatchSurface::Subject : SwatchSurface::Floor};
  ShadingIn& shadingIn = surfaceHit.shadingIn;
  shadingIn.fInstance = nearest->AsInstance();
  if (surfaceHit.surface == SwatchSurface::Subject)
    DescribeSubjectSurface(shadingIn);
  else
  {
    shadingIn.fUV = {0.5f + (shadingIn.fGlobalPoint.x - kFloorCentre.x) / (2 * kFloorHalfWidth),
                     0.5f + (shadingIn.fGlobalPoint.y - kFloorCentre.y) / (2 * kFloorHalfWidth)};
    shadingIn.fIsoU = {1, 0, 0};
    shadingIn.fIsoV = {0, 1, 0};
  }
  return surfaceHit;
}

IMCUnknown* SwatchScene::InstanceOf(SwatchSurface surface)
{
  return surface == SwatchSurface::Subject ? fSubject.AsInstance() : fFloor->AsInstance();
}
