#pragma once

#include <cstdint>
#include <optional>

#include "framework/ShadingIn.h"
#include "host/ReferenceScene.h"
#include "host/swatch/SamplePattern.h"

// What stands in a swatch scene.
enum class SwatchSubject
{
  // A ball on a floor tile: the scene of most swatches.
  BallOnFloor,
  // A box turned to show three faces and the edges between them, alone, so
  // that no other surface shares its UV square.
  Box,
  // A torus tilted towards the camera, alone: its outside curves like a
  // ball, its inside like a saddle.
  Torus
};

// The surfaces a camera ray of a swatch scene can meet.
enum class SwatchSurface : std::uint8_t
{
  Subject,
  Floor
};

// Where a camera ray meets a swatch scene: the shading context of the hit,
// its fInstance the element of the scene that cast the ray, and which
// surface that is, so that another scene of the subject may take the context
// as its own (InstanceOf).
struct SurfaceHit
{
  ShadingIn shadingIn;
  SwatchSurface surface = SwatchSurface::Subject;
};

// The scene a swatch is rendered in: its subject, three lights (one above
// and to the left of the camera, one behind the subject facing the camera,
// and a spot light shining down in front of it) and the camera the scene
// renders from, all named so that shaders can look them up. Pixels are
// shaded as the host shades them: a ray from the camera meets the nearest
// surface, and the hit fills the shading context.
//
// The ball's UV is a projection along the line of sight, u = 0.5, v = 0.5 at
// the point facing the camera. The floor is a square tile whose UV square
// covers it, its centre in front of the ball, which stands on its far half.
// The box's UV is a projection along the diagonal through the corner where
// its three visible faces meet, so that faces meeting at an edge meet in UV
// too. The torus's u runs around its ring and v around its tube.
class SwatchScene
{
public:
  static constexpr const char* kBallName = "Ball";
  static constexpr const char* kFloorName = "Floor";
  static constexpr const char* kBoxName = "Box";
  static constexpr const char* kTorusName = "Torus";
  static constexpr const char* kLightName = "Light";
  // A second light behind the subject, facing the camera.
  static constexpr const char* kBackLightName = "Back Light";
  // A spot light straight above the floor in front of the ball, its cone
  // falling on the floor and the ball's front.
  static constexpr const char* kSpotName = "Spot";
  static constexpr const char* kCameraName = "Rendering Camera";
  static constexpr real32 kBallRadius = 1.0f;
  static constexpr TVector3 kBallCentre{0, 0, 1};
  static constexpr TVector3 kFloorCentre{0, -1.5f, 0};
  static constexpr real32 kFloorHalfWidth = 3.0f;
  static constexpr TVector3 kCameraPosition{0, -5.6f, 2.6f};
  static constexpr TVector3 kLightPosition{-4, -4, 6};
  static constexpr TVector3 kBackLightPosition{1, 6, 2.5f};
  static constexpr TVector3 kSpotPosition{0.6f, -1.4f, 4.5f};
  // The spot's cone: full light within the narrower angle from its axis,
  // none beyond the wider, in degrees.
  static constexpr real32 kSpotWideAngle = 24;
  static constexpr real32 kSpotNarrowAngle = 14;
  static constexpr TVector3 kBoxCentre{0, -0.4f, 0.7f};
  static constexpr real32 kBoxHalfSize = 1.0f;
  // The box is turned about its upright by this many degrees, then tilted
  // towards the camera by this many, so that its three visible faces show
  // alike.
  static constexpr real32 kBoxTurn = 35;
  static constexpr real32 kBoxTilt = 25;
  static constexpr TVector3 kTorusCentre{0, -0.4f, 0.7f};
  static constexpr real32 kTorusRingRadius = 1.4f;
  static constexpr real32 kTorusTubeRadius = 0.6f;
  // The torus's axis is tilted from the upright towards the camera by this
  // many degrees.
  static constexpr real32 kTorusTilt = 35;

  explicit SwatchScene(SwatchSubject subject = SwatchSubject::BallOnFloor);
  SwatchScene(const SwatchScene&) = delete;
  SwatchScene& operator=(const SwatchScene&) = delete;

  // The shading context at the centre of pixel (x, y) of a square swatch
  // `size` pixels wide, rows from the top; none where the ray meets nothing.
  std::optional<ShadingIn> ShadingAt(int x, int y, int size);
  // The hit of the ray through `offset` within that pixel; none where it
  // meets nothing.
  std::optional<SurfaceHit> HitAt(int x, int y, int size, PixelOffset offset = {});
  // The element of this scene a hit on `surface` shades, as ShadingIn's fInstance.
  IMCUnknown* InstanceOf(SwatchSurface surface);

  ReferenceScene& Scene() { return fScene; }
  // The ball, the box or the torus.
  SceneElement& Subject() { return fSubject; }
  // The floor tile; none under the box and the torus.
  SceneElement* Floor() { return fFloor; }

private:
  // The subject's UV and surface directions at a hit on it.
  void DescribeSubjectSurface(ShadingIn& shadingIn) const;

  SwatchSubject fSubjectKind;
  ReferenceScene fScene;
  SceneElement& fSubject;
  SceneElement* fFloor = nullptr;
};
