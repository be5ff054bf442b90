#include "host/swatch/SwatchScene.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/TRayCastRequest.h"

namespace {

// The camera looks at a point in front of the ball, 50 degrees wide.
constexpr TVector3 kLookAt{0, -0.6f, 0.55f};
constexpr real64 kHalfFieldTangent = 0.466;
// What a host's ray cast tags its hit record with.
constexpr uint32 kHitTag = 0xFFFFFFFD;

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

// The floor is a square tile; its UV square covers it.
bool OnFloorTile(const TVector3& point)
{
  return std::fabs(point.x - SwatchScene::kFloorCentre.x) <= SwatchScene::kFloorHalfWidth &&
         std::fabs(point.y - SwatchScene::kFloorCentre.y) <= SwatchScene::kFloorHalfWidth;
}

} // namespace

SwatchScene::SwatchScene()
    : fBall(fScene.Add(kBallName).At(kBallCentre).AsTarget(RayTarget::Sphere(kBallRadius))),
      fFloor(fScene.Add(kFloorName).At({0, 0, 0}).AsTarget(RayTarget::Plane({0, 0, 1})))
{
  TLightInfo light;
  light.fLightType = 1;
  light.fLightColor = {1.0f, 0.95f, 0.85f};
  light.fLightColor2 = light.fLightColor;
  light.fRangeNear = 0;
  light.fRangeFar = 1000;
  fScene.Add(kLightName).At(kLightPosition).AsLight({.info = light});
  fScene.Add(kBackLightName).At(kBackLightPosition).AsLight({.info = light});
  fScene.Add(kCameraName).At(kCameraPosition);
  fScene.RenderFrom(kCameraName);
}

std::optional<ShadingIn> SwatchScene::ShadingAt(int x, int y, int size)
{
  static const CameraFrame frame = FrameOfCamera();
  const real64 across = ((x + 0.5) / size * 2 - 1) * kHalfFieldTangent;
  const real64 down = ((y + 0.5) / size * 2 - 1) * kHalfFieldTangent;
  TVector3 direction = frame.forward + frame.right * static_cast<real32>(across) - frame.up * static_cast<real32>(down);
  Normalize(direction);

  TRay ray(kCameraPosition, direction);
  TRayHit hit(kHitTag);
  TRayCastRequest request(hit, ray);
  SceneElement* nearest = nullptr;
  for (SceneElement* element : {&fBall, &fFloor})
    if (element->IntersectRay(request) && (element != &fFloor || OnFloorTile(hit.fShadingIn.fGlobalPoint)))
    {
      nearest = element;
      // Only a nearer surface may replace this hit.
      request.fMaxDistance = hit.fDistance;
    }
  if (nearest == nullptr)
    return std::nullopt;

  ShadingIn shadingIn = hit.fShadingIn;
  shadingIn.fInstance = nearest->AsInstance();
  if (nearest == &fBall)
  {
    shadingIn.fUV = BallUV(shadingIn.fLocalPoint);
    BallIsoDirections(shadingIn);
  }
  else
  {
    shadingIn.fUV = {0.5f + (shadingIn.fGlobalPoint.x - kFloorCentre.x) / (2 * kFloorHalfWidth),
                     0.5f + (shadingIn.fGlobalPoint.y - kFloorCentre.y) / (2 * kFloorHalfWidth)};
    shadingIn.fIsoU = {1, 0, 0};
    shadingIn.fIsoV = {0, 1, 0};
  }
  return shadingIn;
}
