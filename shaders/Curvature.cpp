#include "shaders/Curvature.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "framework/AngleGrey.h"
#include "framework/SceneLookup.h"
#include "framework/ShadingIn.h"
#include "framework/TRay.h"
#include "framework/TRayCastRequest.h"
#include "framework/TRayHit.h"

namespace {

constexpr const char* kSource = "Curvature";
// Where the lookup of the named light reports what it misses.
constexpr uint32 kNamedElementLine = 79;

// The tag the host sees on the hit records of the target ray.
constexpr uint32 kTargetRayTag = 0xFFFFFFFD;
// The ray starts one normal outside the point and ends just past it.
constexpr real32 kTargetRayReach = 1.01f;

// Casts the request's ray at the target; on a hit, the completion the
// host left in the hit record, if any, is called with the record after
// its byte 506 is set.
bool CastTargetRay(TRayCastRequest& request, IHostInstance& target)
{
  if (!target.IntersectRay(request))
    return false;
  TRayHit& hit = *request.fHit;
  if (hit.fCompletion != nullptr)
  {
    hit.fFlag3 = 1;
    hit.fCompletion(hit);
  }
  return true;
}

// The colour of a curvature: K in red when not negative, −K in blue when
// negative, each at most 1; black for a NaN. None (a miss) is green.
TMCColorRGB CurvatureColor(std::optional<real32> curvature)
{
  if (!curvature)
    return {0, 1, 0};
  TMCColorRGB color{0, 0, 0};
  // A NaN is neither: black.
  if (*curvature >= 0)
    color.R = *curvature;
  else if (*curvature < 0)
    color.B = -*curvature;
  // No lower clamp is needed: neither channel is negative.
  color.R = std::min(color.R, 1.0f);
  color.B = std::min(color.B, 1.0f);
  return color;
}

} // namespace

bool TCurvatureParameters::SameAs(const TCurvatureParameters& other) const
{
  using Block = TCurvatureParameters;
  return fColoring.SameAs(other.fColoring) &&
         SameFields(*this, other, &Block::fShader, &Block::fLightName, &Block::fTargetName);
}

MCErr Curvature::ParametersChanged()
{
  return AcquireChild(fChildShader, fParameters.fShader);
}

real32 Curvature::EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  fullArea = false;
  // The light is looked up for the host's sake at every point; its place is not used.
  if (!FindNamedElementInScene(shadingIn, fParameters.fLightName, fShadedElement, fScene, fLightElement,
                               {kSource, kNamedElementLine}))
    return 1.0f;
  const TMCCountedPtr<IHostInstance> target = FindTarget();
  if (!target)
    return 1.0f;

  // The normal as it comes, not normalised: its length is the ray's reach.
  TRay ray(shadingIn.fGlobalPoint + shadingIn.fGlobalNormal, -shadingIn.fGlobalNormal);
  TRayHit hit(kTargetRayTag);
  hit.fShadingIn.fInstance = target.Get();
  TRayCastRequest request(hit, ray);
  request.fMinDistance = 0.0f;
  request.fMaxDistance = kTargetRayReach;
  const std::optional<real32> curvature =
    CastTargetRay(request, *target) ? std::optional(GaussianCurvatureAt(hit)) : std::nullopt;

  if (fParameters.fColoring.fAngleMode == kShiftedByChild)
    ShiftAngleByChild(fullArea, shadingIn);
  if (fParameters.fColoring.fGrey)
  {
    const real32 grey = GreyOfAngle(fAngle, fParameters.fColoring.fInvert);
    color = TMCColorRGB{grey, grey, grey};
    return 1.0f;
  }
  color = CurvatureColor(curvature);
  return 1.0f;
}

TMCCountedPtr<IHostInstance> Curvature::FindTarget() const
{
  TMCCountedPtr<IHostTreeElement> element;
  fScene->FindTreeElementByName(element, fParameters.fTargetName);
  if (!element)
    return {};
  return QueryInterfaceOf<IHostInstance>(element.Get());
}

void Curvature::ShiftAngleByChild(bool& fullArea, ShadingIn& shadingIn)
{
  fAngle = ShiftAngle(fAngle, fLastChildValue.ReadFrom(fChildShader, fChildColor, fullArea, shadingIn));
}

real32 GaussianCurvatureAt(const TRayHit& hit)
{
  const TVector3& xu = hit.fShadingIn.fIsoU;
  const TVector3& xv = hit.fShadingIn.fIsoV;
  const TMatrix33 shape = hit.fNormalDerivatives * -1.0f;
  const auto l = static_cast<real32>(DotProduct(shape * xu, xu));
  const auto m = static_cast<real32>(DotProduct(shape * xv, xu));
  const auto n = static_cast<real32>(DotProduct(shape * xv, xv));
  const auto w = static_cast<real32>(SquaredLength(CrossProduct(xu, xv)));
  const real32 numerator = l * n - m * m;
  if (w == 0)
  {
    // W is a sum of squares, so +0: the quotient IEEE division would give,
    // without dividing by zero.
    if (numerator == 0 || std::isnan(numerator))
      return std::numeric_limits<real32>::quiet_NaN();
    return std::copysign(std::numeric_limits<real32>::infinity(), numerator);
  }
  return numerator / w;
}
