#pragma once

#include <cstddef>
#include <optional>

#include "framework/OutputKinds.h"
#include "framework/TShaderClass.h"

// Spoke: radial spokes around a centre in UV space, soft at their angular
// edges, cut to a ring and faded in near the centre and out towards the rim.
//
// | field          | type   | meaning                                                 | default |
// |----------------|--------|---------------------------------------------------------|---------|
// | fCenterU       | real32 | u of the centre                                         | 0.5     |
// | fCenterV       | real32 | v of the centre                                         | 0.5     |
// | fIntensity     | real32 | value inside a spoke                                    | 1       |
// | fSpokeWidth    | real32 | angular width of a spoke, degrees; with fConstantWidth  | 30      |
// |                |        | a linear width of (fSpokeWidth / 20) degrees in radians |         |
// | fSpokeCount    | int32  | number of spokes; none when 0 or below                  | 4       |
// | fRotation      | int32  | rotation of the pattern, degrees                        | 0       |
// | fTaper         | real32 | degrees of width lost per unit of radius                | 0       |
// | fSoftness      | real32 | share of each half-spoke over which the edge falls to 0 | 0.2     |
// | fInnerRadius   | real32 | no value below this radius                              | 0.02    |
// | fOuterRadius   | real32 | the outer fade reaches 0 here; nothing beyond √2 × it   | 1       |
// | fFadeInRadius  | real32 | the value fades in from fInnerRadius up to here         | 0.1     |
// | fFadeOutRadius | real32 | the value fades out from here to fOuterRadius           | 0.5     |
// | fConstantWidth | bool   | spokes of constant linear width                         | false   |
// | fFillCenter    | bool   | with fConstantWidth: 1 nearer the centre than the width | false   |
struct TSpokeParameters
{
  real32 fCenterU = 0.5f;
  real32 fCenterV = 0.5f;
  real32 fIntensity = 1.0f;
  real32 fSpokeWidth = 30.0f;
  int32 fSpokeCount = 4;
  int32 fRotation = 0;
  real32 fTaper = 0.0f;
  real32 fSoftness = 0.2f;
  real32 fInnerRadius = 0.02f;
  real32 fOuterRadius = 1.0f;
  real32 fFadeInRadius = 0.1f;
  real32 fFadeOutRadius = 0.5f;
  bool fConstantWidth = false;
  bool fFillCenter = false;

  bool SameAs(const TSpokeParameters& other) const;
};

static_assert(sizeof(TSpokeParameters) == 52);
static_assert(offsetof(TSpokeParameters, fCenterV) == 4);
static_assert(offsetof(TSpokeParameters, fIntensity) == 8);
static_assert(offsetof(TSpokeParameters, fSpokeWidth) == 12);
static_assert(offsetof(TSpokeParameters, fSpokeCount) == 16);
static_assert(offsetof(TSpokeParameters, fRotation) == 20);
static_assert(offsetof(TSpokeParameters, fTaper) == 24);
static_assert(offsetof(TSpokeParameters, fSoftness) == 28);
static_assert(offsetof(TSpokeParameters, fInnerRadius) == 32);
static_assert(offsetof(TSpokeParameters, fOuterRadius) == 36);
static_assert(offsetof(TSpokeParameters, fFadeInRadius) == 40);
static_assert(offsetof(TSpokeParameters, fFadeOutRadius) == 44);
static_assert(offsetof(TSpokeParameters, fConstantWidth) == 48);
static_assert(offsetof(TSpokeParameters, fFillCenter) == 49);

class Spoke
  : public TShaderClass<TSpokeParameters,
                        TShaderTraits{.inputNeeds = 0x20,
                                      .op05Answer = false,
                                      .outputKinds = kOutputValue}>
{
public:
  Spoke();

  MCErr ParametersChanged() override;
  real32 EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn) override;

private:
  void DeriveAngles();
  // A count of 0 or below leaves the period 0 and draws no spoke.
  bool HasSpokes() const { return fPeriod > 0; }
  // The angle of a spoke's centre line inside each period.
  real32 HalfPeriod() const { return fPeriod / 2; }

  // Half the spoke's angular width at `radius`, in degrees; none when the
  // point is nearer the centre than the constant linear width, which leaves
  // no angle to draw.
  std::optional<real32> HalfWidthAt(real32 radius) const;
  bool InRadialWindow(real32 radius) const;
  // The angle of the offset (deltaU, deltaV) from the centre, turned by the
  // rotation, inside its period.
  real32 AngleInPeriod(real32 deltaU, real32 deltaV) const;
  // The angular distance of `angle` from the spoke's centre line, in units
  // of `halfWidth`; none when it lies outside the spoke.
  std::optional<real32> SpokeFraction(real32 angle, real32 halfWidth) const;
  // The intensity, falling to 0 over the soft edge of the spoke.
  real32 SoftEdgeValue(real32 spokeFraction) const;
  // `value` faded in above the inner radius and out towards the outer one.
  real32 RadialFade(real32 value, real32 radius) const;

  // 360 / the spoke count, 0 without spokes: derived once per parameter change rather than at every point.
  real32 fPeriod = 0;
  // 1 − the softness: derived once per parameter change rather than at every point.
  real32 fEdgeStart = 0;
};
