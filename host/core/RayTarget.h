#pragma once

#include <optional>

#include "platform/kit/MCTypes.h"
#include "platform/kit/TMatrix33.h"
#include "platform/kit/TVector3.h"

struct TRayCastRequest;
struct TRayHit;

// The analytic surface of a scene element for the host's ray intersection:
// a plane through the element's position (Gaussian curvature 0), a sphere
// centred on it (curvature 1/R²), or, turned by a rotation of their own, a box
// (flat faces meeting at sharp edges) or a torus (curvature positive on its
// outside, negative on its inside, 0 on its top and bottom circles).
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
  // `axes` is a rotation whose columns are the shape's own x, y and z axes
  // in the scene. The box has half its size along each; the torus lies
  // around its own z axis, its tube of radius `tubeRadius` centred on a ring
  // of radius `ringRadius` (above `tubeRadius`).
  static RayTarget Box(const TVector3& halfSize, const TMatrix33& axes = TMatrix33::kIdentity);
  static RayTarget Torus(real32 ringRadius, real32 tubeRadius, const TMatrix33& axes = TMatrix33::kIdentity);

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
  // and the derivatives of the normal along them at offset 364. The local
  // point and normal are the hit's offset from `position` and its normal,
  // for a box or a torus in the shape's own axes.
  bool Intersect(const TVector3& position, TRayCastRequest& request) const;

private:
  enum class Shape
  {
    Plane,
    Sphere,
    Box,
    Torus
  };

  explicit RayTarget(Shape shape) : fShape(shape) {}

  // The nearest distance within the window, if any.
  std::optional<real64> NearestHit(const TVector3& position, const TRayCastRequest& request) const;
  // The same for a box or a torus, from the ray in the shape's own axes.
  std::optional<real64> NearestBoxHit(const TVector3& origin, const TVector3& direction,
                                      const TRayCastRequest& request) const;
  std::optional<real64> NearestTorusHit(const TVector3& origin, const TVector3& direction,
                                        const TRayCastRequest& request) const;
  // Fills the hit record's surface at `local`, a point of a box or a torus
  // in its own axes.
  void DescribeTurnedSurface(const TVector3& local, TRayHit& hit) const;

  Shape fShape;
  // The plane's unit normal.
  TVector3 fNormal;
  // The sphere's radius; the torus's ring.
  real32 fRadius = 0;
  real32 fTubeRadius = 0;
  TVector3 fHalfSize;
  TMatrix33 fAxes = TMatrix33::kIdentity;
  std::optional<SurfaceFrame> fReportedFrame;
};
