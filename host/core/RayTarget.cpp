#include "host/core/RayTarget.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "framework/TRayCastRequest.h"

namespace {

// A march towards a torus stops this near its surface, and gives up after
// this many steps (a ray grazing the tube).
constexpr real64 kTorusTolerance = 1e-6;
constexpr int kTorusSteps = 512;

bool InWindow(real64 distance, const TRayCastRequest& request)
{
  return distance >= request.fMinDistance && distance <= request.fMaxDistance;
}

// Two unit tangents that, with `normal`, make a right-handed frame.
void TangentsOf(const TVector3& normal, TVector3& u, TVector3& v)
{
  const TVector3 away = std::fabs(normal.x) < 0.9f ? TVector3{1, 0, 0} : TVector3{0, 1, 0};
  u = CrossProduct(away, normal);
  Normalize(u);
  v = CrossProduct(normal, u);
  Normalize(v);
}

// The projection onto the tangent plane, I − n nᵀ, scaled by `factor`.
TMatrix33 TangentProjection(const TVector3& n, real64 factor)
{
  const real64 components[3] = {n.x, n.y, n.z};
  TMatrix33 projection;
  for (std::size_t row = 0; row < 3; ++row)
    for (std::size_t column = 0; column < 3; ++column)
      projection(row, column) =
        static_cast<real32>(((row == column ? 1.0 : 0.0) - components[row] * components[column]) * factor);
  return projection;
}

// The distance from `local` to the surface of a torus around the z axis.
real64 TorusDistance(const TVector3& local, real64 ring, real64 tube)
{
  const real64 fromAxis = std::hypot(static_cast<real64>(local.x), static_cast<real64>(local.y));
  return std::hypot(fromAxis - ring, static_cast<real64>(local.z)) - tube;
}

// The distances at which the ray enters and leaves the ball of `radius`
// around the origin, if it meets it.
std::optional<std::pair<real64, real64>> ThroughBall(const TVector3& origin, const TVector3& direction, real64 radius)
{
  const real64 a = SquaredLength(direction);
  const real64 b = DotProduct(origin, direction);
  const real64 discriminant = b * b - a * (SquaredLength(origin) - radius * radius);
  if (a == 0 || !(discriminant >= 0))
    return std::nullopt;
  const real64 root = std::sqrt(discriminant);
  return std::pair((-b - root) / a, (-b + root) / a);
}

// The nearer of a span's two ends that lies in the request's window.
std::optional<real64> FirstInWindow(const std::pair<real64, real64>& span, const TRayCastRequest& request)
{
  for (const real64 distance : {span.first, span.second})
    if (InWindow(distance, request))
      return distance;
  return std::nullopt;
}

// u vᵀ × factor, added to `sum`.
void AddOuterProduct(TMatrix33& sum, const TVector3& u, const TVector3& v, real64 factor)
{
  const real64 left[3] = {u.x, u.y, u.z};
  const real64 right[3] = {v.x, v.y, v.z};
  for (std::size_t row = 0; row < 3; ++row)
    for (std::size_t column = 0; column < 3; ++column)
      sum(row, column) = static_cast<real32>(sum(row, column) + left[row] * right[column] * factor);
}

} // namespace

RayTarget RayTarget::Plane(const TVector3& normal)
{
  RayTarget plane(Shape::Plane);
  plane.fNormal = normal;
  Normalize(plane.fNormal);
  return plane;
}

RayTarget RayTarget::Sphere(real32 radius)
{
  RayTarget sphere(Shape::Sphere);
  sphere.fRadius = radius;
  return sphere;
}

RayTarget RayTarget::Box(const TVector3& halfSize, const TMatrix33& axes)
{
  RayTarget box(Shape::Box);
  box.fHalfSize = halfSize;
  box.fAxes = axes;
  return box;
}

RayTarget RayTarget::Torus(real32 ringRadius, real32 tubeRadius, const TMatrix33& axes)
{
  RayTarget torus(Shape::Torus);
  torus.fRadius = ringRadius;
  torus.fTubeRadius = tubeRadius;
  torus.fAxes = axes;
  return torus;
}

RayTarget RayTarget::Reporting(const SurfaceFrame& frame) const
{
  RayTarget reporting = *this;
  reporting.fReportedFrame = frame;
  return reporting;
}

std::optional<real64> RayTarget::NearestHit(const TVector3& position, const TRayCastRequest& request) const
{
  const TVector3& origin = request.fRay->fOrigin;
  const TVector3& direction = request.fRay->fDirection;
  const TVector3 toOrigin = origin - position;
  // The axes are a rotation: x·M turns a scene direction into the shape's own.
  if (fShape == Shape::Box)
    return NearestBoxHit(toOrigin * fAxes, direction * fAxes, request);
  if (fShape == Shape::Torus)
    return NearestTorusHit(toOrigin * fAxes, direction * fAxes, request);
  if (fShape == Shape::Plane)
  {
    const real64 approach = DotProduct(direction, fNormal);
    if (approach == 0)
      return std::nullopt;
    const real64 distance = -DotProduct(toOrigin, fNormal) / approach;
    return InWindow(distance, request) ? std::optional(distance) : std::nullopt;
  }
  if (!(fRadius > 0))
    return std::nullopt;
  const std::optional<std::pair<real64, real64>> span = ThroughBall(toOrigin, direction, fRadius);
  return span ? FirstInWindow(*span, request) : std::nullopt;
}

std::optional<real64> RayTarget::NearestBoxHit(const TVector3& origin, const TVector3& direction,
                                               const TRayCastRequest& request) const
{
  // The slabs between the faces, one per axis: the ray is inside the box
  // where it is inside all three.
  real64 enter = -std::numeric_limits<real64>::infinity();
  real64 leave = std::numeric_limits<real64>::infinity();
  const real64 from[3] = {origin.x, origin.y, origin.z};
  const real64 along[3] = {direction.x, direction.y, direction.z};
  const real64 half[3] = {fHalfSize.x, fHalfSize.y, fHalfSize.z};
  for (std::size_t axis = 0; axis < 3; ++axis)
  {
    if (along[axis] == 0)
    {
      if (std::fabs(from[axis]) > half[axis])
        return std::nullopt;
      continue;
    }
    const real64 first = (-half[axis] - from[axis]) / along[axis];
    const real64 second = (half[axis] - from[axis]) / along[axis];
    enter = std::max(enter, std::min(first, second));
    leave = std::min(leave, std::max(first, second));
  }
  if (!(enter <= leave))
    return std::nullopt;
  return FirstInWindow({enter, leave}, request);
}

std::optional<real64> RayTarget::NearestTorusHit(const TVector3& origin, const TVector3& direction,
                                                 const TRayCastRequest& request) const
{
  const real64 ring = fRadius;
  const real64 tube = fTubeRadius;
  const std::optional<std::pair<real64, real64>> span = ThroughBall(origin, direction, ring + tube);
  if (!(tube > 0) || !(ring > tube) || !span)
    return std::nullopt;
  const real64 speed = Length(direction);
  real64 distance = std::max(span->first, static_cast<real64>(request.fMinDistance));
  const real64 last = std::min(span->second, static_cast<real64>(request.fMaxDistance));
  // The distance to the surface never oversteps it, from outside or inside,
  // so the march meets the nearest crossing first.
  for (int step = 0; step < kTorusSteps && distance <= last; ++step)
  {
    const TVector3 point = origin + direction * static_cast<real32>(distance);
    const real64 away = std::fabs(TorusDistance(point, ring, tube));
    if (away < kTorusTolerance)
      return distance;
    distance += away / speed;
  }
  return std::nullopt;
}

void RayTarget::DescribeTurnedSurface(const TVector3& local, TRayHit& hit) const
{
  TVector3 localNormal;
  TMatrix33 derivatives;
  TVector3 isoU;
  TVector3 isoV;
  if (fShape == Shape::Box)
  {
    // The face is the one whose slab the point lies on the edge of.
    const real64 reach[3] = {std::fabs(local.x / fHalfSize.x), std::fabs(local.y / fHalfSize.y),
                             std::fabs(local.z / fHalfSize.z)};
    const auto face = static_cast<std::size_t>(std::max_element(reach, reach + 3) - reach);
    const real32 side = (face == 0 ? local.x : face == 1 ? local.y : local.z) < 0 ? -1.0f : 1.0f;
    localNormal = {face == 0 ? side : 0, face == 1 ? side : 0, face == 2 ? side : 0};
    TangentsOf(fAxes * localNormal, isoU, isoV);
  }
  else
  {
    // Around the ring (u) and around the tube (v); the normal turns by 1/tube
    // per unit around the tube and by cos(tube angle)/(distance from the
    // axis) per unit around the ring.
    const real64 fromAxis = std::hypot(static_cast<real64>(local.x), static_cast<real64>(local.y));
    const TVector3 outward{static_cast<real32>(local.x / fromAxis), static_cast<real32>(local.y / fromAxis), 0};
    const TVector3 tubeCentre = outward * fRadius;
    localNormal = local - tubeCentre;
    Normalize(localNormal);
    const TVector3 aroundRing = fAxes * TVector3{-outward.y, outward.x, 0};
    const TVector3 aroundTube = CrossProduct(fAxes * localNormal, aroundRing);
    AddOuterProduct(derivatives, aroundTube, aroundTube, 1.0 / fTubeRadius);
    AddOuterProduct(derivatives, aroundRing, aroundRing, (fromAxis - fRadius) / fTubeRadius / fromAxis);
    isoU = aroundRing;
    isoV = aroundTube;
  }
  hit.fShadingIn.fGlobalNormal = fAxes * localNormal;
  hit.fShadingIn.fLocalPoint = local;
  hit.fShadingIn.fLocalNormal = localNormal;
  hit.fShadingIn.fIsoU = isoU;
  hit.fShadingIn.fIsoV = isoV;
  hit.fNormalDerivatives = derivatives;
}

bool RayTarget::Intersect(const TVector3& position, TRayCastRequest& request) const
{
  const std::optional<real64> distance = NearestHit(position, request);
  if (!distance)
    return false;
  const TRay& ray = *request.fRay;
  TRayHit& hit = *request.fHit;
  const TVector3 point{static_cast<real32>(ray.fOrigin.x + *distance * ray.fDirection.x),
                       static_cast<real32>(ray.fOrigin.y + *distance * ray.fDirection.y),
                       static_cast<real32>(ray.fOrigin.z + *distance * ray.fDirection.z)};
  hit.fDistance = static_cast<real32>(*distance);
  hit.fShadingIn.fGlobalPoint = point;
  if (fShape == Shape::Box || fShape == Shape::Torus)
    DescribeTurnedSurface((point - position) * fAxes, hit);
  else
  {
    TVector3 normal = fNormal;
    if (fShape == Shape::Sphere)
    {
      normal = point - position;
      Normalize(normal);
    }
    hit.fShadingIn.fGlobalNormal = normal;
    hit.fShadingIn.fLocalPoint = point - position;
    hit.fShadingIn.fLocalNormal = normal;
    TangentsOf(normal, hit.fShadingIn.fIsoU, hit.fShadingIn.fIsoV);
    // The unit normal of a sphere turns by 1/R per unit along the surface; a
    // plane's does not turn.
    hit.fNormalDerivatives = fShape == Shape::Sphere ? TangentProjection(normal, 1.0 / fRadius) : TMatrix33();
  }
  if (fReportedFrame)
  {
    hit.fShadingIn.fIsoU = fReportedFrame->isoU;
    hit.fShadingIn.fIsoV = fReportedFrame->isoV;
    hit.fNormalDerivatives = fReportedFrame->normalDerivatives;
  }
  return true;
}
