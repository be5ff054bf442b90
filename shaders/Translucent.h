#pragma once

#include <cstddef>

#include "framework/OutputKinds.h"
#include "framework/SceneLookup.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TMCFixedString.h"
#include "platform/kit/TVector2.h"
#include "platform/kit/TVector3.h"

// Translucent: a grey from the angle, at a reference point, between the
// directions to a light and to a second element seen as the camera.
//
// | field           | type     | meaning                                           | default   |
// |-----------------|----------|---------------------------------------------------|-----------|
// | fCameraName     | string   | the element seen as the camera                    | empty     |
// | fLightName      | string   | the element seen as the light                     | empty     |
// | fInvert         | bool     | the output is 1 − v                               | false     |
// | fCurve          | code     | "EXPO" cubic curve; "LINE" or any other: linear   | "LINE"    |
// | fAngleRange     | TVector2 | lower, upper bound of the angle, degrees          | (20, 160) |
// | fReferencePoint | code     | "Opt1" shading point, "Opt3" hot point,           | "Opt1"    |
// |                 |          | else the shaded object's position                 |           |
// | fCurveControls  | TVector2 | the curve's two inner control values, percent     | (0, 100)  |
struct TTranslucentParameters
{
  TMCFixedString255 fCameraName;
  TMCFixedString255 fLightName;
  bool fInvert = false;
  uint32 fCurve = MakeFourCC("LINE");
  TVector2 fAngleRange{20.0f, 160.0f};
  uint32 fReferencePoint = kReferenceShadingPoint;
  TVector2 fCurveControls{0.0f, 100.0f};

  bool SameAs(const TTranslucentParameters& other) const;
};

static_assert(sizeof(TTranslucentParameters) == 592);
static_assert(offsetof(TTranslucentParameters, fLightName) == 280);
static_assert(offsetof(TTranslucentParameters, fInvert) == 560);
static_assert(offsetof(TTranslucentParameters, fCurve) == 564);
static_assert(offsetof(TTranslucentParameters, fAngleRange) == 568);
static_assert(offsetof(TTranslucentParameters, fReferencePoint) == 576);
static_assert(offsetof(TTranslucentParameters, fCurveControls) == 580);

class IHostTreeElement;

class Translucent
  : public TShaderClass<TTranslucentParameters,
                        TShaderTraits{.inputNeeds = 0x24,
                                      .op05Answer = false,
                                      .outputKinds = kOutputColor}>
{
public:
  Translucent();

  MCErr ParametersChanged() override;
  real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) override;

private:
  // The grey before fInvert: 0 when an element is missing or no angle is defined.
  real32 GreyAt(const ShadingIn& shadingIn) const;
  // The unit direction from `referencePoint` to `element`; zero when it
  // stands on the reference point.
  static TVector3 DirectionTo(IHostTreeElement& element, const TVector3& referencePoint);
  real32 MapAngle(real32 degrees) const;
  real32 Curve(real32 t) const;

  // The curve's cubic from the control values, derived once per parameter change rather than at every point.
  real32 fCubicA = 0;
  real32 fCubicB = 0;
  real32 fCubicC = 0;
};
