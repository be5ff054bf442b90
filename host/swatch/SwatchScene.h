#pragma once

#include <optional>

#include "framework/ShadingIn.h"
#include "host/ReferenceScene.h"

// The scene every swatch is rendered in: a ball standing on a floor, a light
// above and to the left of the camera, another behind the ball, and the
// camera the scene renders from,
// all named so that shaders can look them up. Pixels are shaded as the host
// shades them: a ray from the camera meets the nearest surface, and the hit
// fills the shading context.
//
// The ball's UV is a projection along the line of sight, u = 0.5, v = 0.5 at
// the point facing the camera. The floor is a square tile whose UV square
// covers it, its centre in front of the ball, which stands on its far half.
class SwatchScene
{
public:
  static constexpr const char* kBallName = "Ball";
  static constexpr const char* kFloorName = "Floor";
  static constexpr const char* kLightName = "Light";
  // A second light behind the ball, facing the camera.
  static constexpr const char* kBackLightName = "Back Light";
  static constexpr const char* kCameraName = "Rendering Camera";
  static constexpr real32 kBallRadius = 1.0f;
  static constexpr TVector3 kBallCentre{0, 0, 1};
  static constexpr TVector3 kFloorCentre{0, -1.5f, 0};
  static constexpr real32 kFloorHalfWidth = 3.0f;
  static constexpr TVector3 kCameraPosition{0, -5.6f, 2.6f};
  static constexpr TVector3 kLightPosition{-4, -4, 6};
  static constexpr TVector3 kBackLightPosition{1, 6, 2.5f};

  SwatchScene();
  SwatchScene(const SwatchScene&) = delete;
  SwatchScene& operator=(const SwatchScene&) = delete;

  // The shading context at the centre of pixel (x, y) of a square swatch
  // `size` pixels wide, rows from the top; none where the ray meets nothing.
  std::optional<ShadingIn> ShadingAt(int x, int y, int size);

  ReferenceScene& Scene() { return fScene; }
  SceneElement& Ball() { return fBall; }
  SceneElement& Floor() { return fFloor; }

private:
  ReferenceScene fScene;
  SceneElement& fBall;
  SceneElement& fFloor;
};
