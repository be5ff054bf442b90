#pragma once

#include <cstddef>
#include <optional>

#include "framework/OutputKinds.h"
#include "framework/SceneLookup.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TMCColorRGB.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TMCFixedString.h"
#include "platform/kit/TVector2.h"
#include "platform/kit/TVector3.h"

class IHostLight;

// Lit: how strongly a named light lights the shaded point, as a value, a
// grey or the light's own colour scaled by it.
//
// | field           | type     | meaning                                           | default     |
// |-----------------|----------|---------------------------------------------------|-------------|
// | fLightName      | string   | the scene element that is the light               | empty       |
// | fInvert         | bool     | the grey output is 1 − v                          | false       |
// | fColorOutput    | bool     | colour: the light's colour scaled by v; value: 0  | false       |
// | fFoldAngle      | bool     | fold the light angle about a right angle          | false       |
// | fAngleRange     | TVector2 | lower, upper bound of the light angle, degrees    | (20, 160)   |
// | fReferencePoint | code     | "Opt1" shading point, "Opt3" hot point,           | "Opt1"      |
// |                 |          | else the shaded object's position                 |             |
// | fAngleBand      | bool     | the angle must lie within both bounds             | false       |
struct TLitParameters
{
  TMCFixedString255 fLightName;
  bool fInvert = false;
  bool fColorOutput = false;
  bool fFoldAngle = false;
  TVector2 fAngleRange{20.0f, 160.0f};
  uint32 fReferencePoint = kReferenceShadingPoint;
  bool fAngleBand = false;

  bool SameAs(const TLitParameters& other) const;
};

static_assert(sizeof(TLitParameters) == 304);
static_assert(offsetof(TLitParameters, fInvert) == 280);
static_assert(offsetof(TLitParameters, fColorOutput) == 281);
static_assert(offsetof(TLitParameters, fFoldAngle) == 282);
static_assert(offsetof(TLitParameters, fAngleRange) == 284);
static_assert(offsetof(TLitParameters, fReferencePoint) == 292);
static_assert(offsetof(TLitParameters, fAngleBand) == 296);

class Lit
  : public TShaderClass<TLitParameters,
                        TShaderTraits{.inputNeeds = 0x24,
                                      .op05Answer = false,
                                      .outputKinds = kOutputValue | kOutputColor}>
{
public:
  real32 EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn) override;
  real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) override;

private:
  // The light factor v at the shaded point, and the light's colour scaled
  // by it; unlit: v 0 and no colour.
  struct TLighting
  {
    real32 v = 0;
    bool lit = false;
    TMCColorRGB color;
  };

  // Finds the light and the reference point, then lights it.
  TLighting LightAt(const ShadingIn& shadingIn) const;
  // What the found light gives at the reference point, for the normal.
  TLighting LightFrom(IHostLight& light, const TVector3& referencePoint, const TVector3& normal) const;
  // The light angle in degrees, folded when the block says so; none where
  // no angle is defined (a zero-length normal or direction).
  std::optional<real32> LightAngle(const TVector3& direction, const TVector3& normal) const;
  bool PassesRangeTest(real32 degrees) const;
  real32 AngleFactor(real32 degrees) const;
  real32 Inverted(real32 v) const { return fParameters.fInvert ? 1 - v : v; }
};
