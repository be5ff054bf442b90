/*
 * Intersects a request's ray with an analytic plane or sphere placed at a given position and fills
 * the request's hit record. NearestHit solves for the nearest distance inside the request's
 * window. Intersect then derives the hit point, the unit normal, an orthonormal tangent pair and
 * the normal's derivatives from that distance. A target made by Reporting overrides only the
 * tangents and derivatives with its stored frame.
 */
#include "host/RayTarget.h"

#include <cmath>

#include "framework/TRayCastRequest.h"

namespace {

// Both ends are inclusive, so a hit exactly at fMinDistance or fMaxDistance counts.
bool InWindow(real64 distance, const TRayCastRequest& request)
{
  return distance >= request.fMinDistance && distance <= request.fMaxDistance;
}

// Two unit tangents that, with `normal`, make a right-handed frame.
void TangentsOf(const TVector3& normal, TVector3& u, TVector3& v)
{
  // The helper axis must not be near-parallel to the normal, or the cross product would vanish;
  // e.g. normal (1,0,0) takes (0,1,0), giving u = (0,0,-1) and v = (0,1,0), and u × v gives back
  // the normal.
  const TVector3 away = std::fabs(normal.x) < 0.9f ? TVector3{1, 0, 0} : TVector3{0, 1, 0};
  u = CrossProduct(away, normal);
  Normalize(u);
  v = CrossProduct(normal, u);
  Normalize(v);
}

// The projection onto the tangent plane, I − n nᵀ, scaled by `factor`.
TMatrix33 TangentProjection(const TVector3& n, real64 factor)
{
  // Entry (r,c) is (δ − n_r n_c)·factor; for n = (0,0,1) and factor 0.5 this is diag(0.5, 0.5, 0).
  const real64 components[3] = {n.x, n.y, n.z};
  TMatrix33 projection;
  for (std::size_t row = 0; row < 3; ++row)
    for (std::size_t column = 0; column < 3; ++column)
      projection(row, column) =
        static_cast<real32>(((row == column ? 1.0 : 0.0) - components[row] * components[column]) * factor);
  return projection;
}

} // namespace

RayTarget RayTarget::Plane(const TVector3& normal)
{
  // Normalised once here, so the plane's distance and its reported normal are in unit terms.
  TVector3 unit = normal;
  Normalize(unit);
  return {Shape::Plane, unit, 0};
}

RayTarget RayTarget::Sphere(real32 radius)
{
  // The stored normal stays zero for a sphere; Intersect replaces it with the direction from
  // centre to hit point.
  return {Shape::Sphere, TVector3::kZero, radius};
}

RayTarget RayTarget::Reporting(const SurfaceFrame& frame) const
{
  // The copy keeps shape, normal and radius; only the reported frame is added.
  RayTarget reporting = *this;
  reporting.fReportedFrame = frame;
  return reporting;
}

std::optional<real64> RayTarget::NearestHit(const TVector3& position, const TRayCastRequest& request) const
{
  const TVector3& origin = request.fRay->fOrigin;
  const TVector3& direction = request.fRay->fDirection;
  // Everything is measured relative to `position`: the plane passes through it and the sphere is
  // centred on it.
  const TVector3 toOrigin = origin - position;
  if (fShape == Shape::Plane)
  {
    const real64 approach = DotProduct(direction, fNormal);
    // A ray parallel to the plane never hits, even one lying in it.
    if (approach == 0)
      return std::nullopt;
    // Rays from either side hit; e.g. position at the origin, normal (0,0,1), ray from (0,0,5)
    // along (0,0,-1): approach −1, distance −5/−1 = 5.
    const real64 distance = -DotProduct(toOrigin, fNormal) / approach;
    return InWindow(distance, request) ? std::optional(distance) : std::nullopt;
  }
  // |toOrigin + t·direction|² = R²: a t² + 2 b t + c = 0.
  const real64 a = SquaredLength(direction);
  // b is half the linear coefficient, so the discriminant is b² − ac and the roots are (−b ± √)/a.
  const real64 b = DotProduct(toOrigin, direction);
  const real64 c = SquaredLength(toOrigin) - static_cast<real64>(fRadius) * fRadius;
  const real64 discriminant = b * b - a * c;
  // The negated test also rejects a NaN radius, and a zero direction leaves no equation to solve.
  if (!(fRadius > 0) || a == 0 || discriminant < 0)
    return std::nullopt;
  const real64 root = std::sqrt(discriminant);
  // The nearer root is tried first; e.g. unit sphere at the origin, ray from (0,0,−3) along
  // (0,0,1): b = −3, c = 8, roots 2 and 4. The farther root is used only when the nearer one falls
  // outside the window.
  for (const real64 distance : {(-b - root) / a, (-b + root) / a})
    if (InWindow(distance, request))
      return distance;
  return std::nullopt;
}

bool RayTarget::Intersect(const TVector3& position, TRayCastRequest& request) const
{
  const std::optional<real64> distance = NearestHit(position, request);
  if (!distance)
    return false;
  const TRay& ray = *request.fRay;
  TRayHit& hit = *request.fHit;
  // The point is computed in real64 from the distance and only then narrowed to real32.
  const TVector3 point{static_cast<real32>(ray.fOrigin.x + *distance * ray.fDirection.x),
                       static_cast<real32>(ray.fOrigin.y + *distance * ray.fDirection.y),
                       static_cast<real32>(ray.fOrigin.z + *distance * ray.fDirection.z)};
  TVector3 normal = fNormal;
  if (fShape == Shape::Sphere)
  {
    normal = point - position;
    Normalize(normal);
  }
  hit.fDistance = static_cast<real32>(*distance);
  hit.fShadingIn.fGlobalPoint = point;
  hit.fShadingIn.fGlobalNormal = normal;
  // With no rotation the local normal equals the global one; only the point is shifted by the
  // position.
  hit.fShadingIn.fLocalPoint = point - position;
  hit.fShadingIn.fLocalNormal = normal;
  TangentsOf(normal, hit.fShadingIn.fIsoU, hit.fShadingIn.fIsoV);
  // The unit normal of a sphere turns by 1/R per unit along the surface; a
  // plane's does not turn.
  hit.fNormalDerivatives = fShape == Shape::Sphere ? TangentProjection(normal, 1.0 / fRadius) : TMatrix33();
  // Distance, point and normals stay the shape's own; only the tangents and derivatives are
  // replaced.
  if (fReportedFrame)
  {
    hit.fShadingIn.fIsoU = fReportedFrame->isoU;
    hit.fShadingIn.fIsoV = fReportedFrame->isoV;
    hit.fNormalDerivatives = fReportedFrame->normalDerivatives;
  }
  return true;
}
