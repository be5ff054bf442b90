#pragma once

#include <optional>

#include "platform/kit/MCTypes.h"
#include "platform/kit/TMatrix33.h"
#include "platform/kit/TVector3.h"

struct TRayCastRequest;

// The analytic surface of a scene element for the host's ray intersection:
// a plane through the element's position (Gaussian curvature 0) or a sphere
// centred on it (curvature 1/R²).
//
// Distances along a ray are counted in units of its direction, so a hit at
// distance t lies at origin + t × direction; for a unit direction they are
// world distances. A hit counts when it lies within the request's window,
// both ends included; of two, the nearer one in the window is taken.
class RayTarget
{
public:
  static RayTarget Plane(const TVector3& normal);
  static RayTarget Sphere(real32 radius);

  // What a hit reports about the surface around it: the directions along u
  // and v and the derivatives of the normal.
  struct SurfaceFrame
  {
    TVector3 isoU;
    TVector3 isoV;
    TMatrix33 normalDerivatives;
  };

  // The same surface, whose hits report `frame` in place of the shape's
  // own: a host whose surfaces are parametrised otherwise, or degenerately.
  RayTarget Reporting(const SurfaceFrame& frame) const;

  // Intersects the request's ray with the surface placed at `position`; on
  // a hit fills the request's hit record: the distance, the point, the unit
  // normal, the surface directions fIsoU and fIsoV (orthonormal tangents),
  // and the derivatives of the normal along them at offset 364.
  bool Intersect(const TVector3& position, TRayCastRequest& request) const;

private:
  enum class Shape
  {
    Plane,
    Sphere
  };

  RayTarget(Shape shape, const TVector3& normal, real32 radius) : fShape(shape), fNormal(normal), fRadius(radius) {}

  // The nearest distance within the window, if any.
  std::optional<real64> NearestHit(const TVector3& position, const TRayCastRequest& request) const;

  Shape fShape;
  TVector3 fNormal;
  real32 fRadius;
  std::optional<SurfaceFrame> fReportedFrame;
};
