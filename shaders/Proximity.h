#pragma once

#include <cstddef>

#include "framework/LastAcceptedValue.h"
#include "framework/OutputKinds.h"
#include "framework/SceneLookup.h"
#include "framework/TChildShader.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TMCFixedString.h"
#include "platform/kit/TVector3.h"

class I3DShScene;

// Proximity: how near a reference point lies to a named scene element, 1 at
// it, falling to 0 at a range.
//
// | field           | type   | meaning                                             | default |
// |-----------------|--------|-----------------------------------------------------|---------|
// | fObjectName     | string | exact mode: the element's name; prefix mode: the    | empty   |
// |                 |        | text element names begin with                       |         |
// | fModulate       | bool   | the child shifts the distance                       | false   |
// | fAmplitude      | int32  | strength of the child's shift                       | 1       |
// | fReferencePoint | code   | "Opt1" shading point, "Opt3" hot point,             | "Opt1"  |
// |                 |        | else the shaded object's position                   |         |
// | fUseX/Y/Z       | bool   | the axis counts in the distance                     | true    |
// | fRange          | real32 | the distance at which the value reaches 0           | 10      |
// | fBand           | real32 | width of the falloff band ending at fRange; 0: the  | 0       |
// |                 |        | value falls over the whole range                    |         |
// | fDistanceOffset | real32 | subtracted from the measured distance               | 0       |
// | fExactName      | bool   | exact mode; false: the nearest of the prefix's      | true    |
// | fShader         | child  | the shader that shifts the distance                 | none    |
struct TProximityParameters
{
  TMCFixedString255 fObjectName;
  bool fModulate = false;
  int32 fAmplitude = 1;
  uint32 fReferencePoint = kReferenceShadingPoint;
  bool fUseX = true;
  bool fUseY = true;
  bool fUseZ = true;
  real32 fRange = 10.0f;
  real32 fBand = 0.0f;
  real32 fDistanceOffset = 0.0f;
  bool fExactName = true;
  TMCCountedPtr<IHostParameterComponent> fShader;

  bool SameAs(const TProximityParameters& other) const;
};

static_assert(sizeof(TProximityParameters) == 320);
static_assert(offsetof(TProximityParameters, fModulate) == 280);
static_assert(offsetof(TProximityParameters, fAmplitude) == 284);
static_assert(offsetof(TProximityParameters, fReferencePoint) == 288);
static_assert(offsetof(TProximityParameters, fUseX) == 292);
static_assert(offsetof(TProximityParameters, fUseY) == 293);
static_assert(offsetof(TProximityParameters, fUseZ) == 294);
static_assert(offsetof(TProximityParameters, fRange) == 296);
static_assert(offsetof(TProximityParameters, fBand) == 300);
static_assert(offsetof(TProximityParameters, fDistanceOffset) == 304);
static_assert(offsetof(TProximityParameters, fExactName) == 308);
static_assert(offsetof(TProximityParameters, fShader) == 312);

class Proximity
  : public TShaderClass<TProximityParameters,
                        TShaderTraits{.inputNeeds = 0x62,
                                      .op05Answer = true,
                                      .outputKinds = kOutputValue}>
{
public:
  MCErr ParametersChanged() override;
  real32 EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn) override;

private:
  // The distance from `reference` to the element named fName; far away when
  // there is none.
  real32 ExactDistance(const TMCCountedPtr<I3DShScene>& scene, const TVector3& reference);
  // The distance from `reference` to the nearest element whose name begins
  // with fName.
  real32 NearestPrefixDistance(const TMCCountedPtr<I3DShScene>& scene, const TVector3& reference);
  // The distance from `reference` to `position` over the axes that count.
  real32 MaskedDistance(const TVector3& position, const TVector3& reference) const;
  // The child's shift of the distance.
  real32 ChildShift(bool& fullArea, ShadingIn& shadingIn);
  real32 ValueAtDistance(real32 distance) const;

  // Acquired by ParametersChanged.
  TChildShader fChildShader;
  // A child value above 1 repeats the last accepted one.
  TLastAcceptedValue fLastChildValue;
  // A colour child that writes nothing reads the colour it left last.
  TMCColorRGBA fChildColor;
  // The name, its length and the band's start as of the last parameter change: a new name or band takes effect there.
  TMCFixedString255 fName;
  uint32 fNameLength = 0;
  real32 fBandStart = 0;
};
