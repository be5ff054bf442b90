#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>

#include "framework/LastAcceptedValue.h"
#include "framework/OutputKinds.h"
#include "framework/ShiftCodes.h"
#include "framework/TChildShader.h"
#include "framework/TAngleColoring.h"
#include "framework/TShaderClass.h"
#include "platform/interfaces/I3DShScene.h"
#include "platform/interfaces/IHostTreeElement.h"
#include "platform/kit/TMCFixedString.h"
#include "platform/kit/TVector3.h"

// Iridescent: a colour from the angle between the normal and a direction,
// on a seven-key ramp or as grey.
//
// | field          | type       | meaning                                          | default       |
// |----------------|------------|--------------------------------------------------|---------------|
// | fLightName     | string 255 | the element whose direction "OBJT" mode uses     | empty         |
// | fColoring      | group      | TAngleColoring: how the angle is taken and       | as there      |
// |                |            | shown, as a ramp colour or as grey               |               |
// | fDirectionMode | code       | "OBJT": towards fLightName; any other value, as  | "RFVT"        |
// |                |            | "RFVT": the fixed direction                      |               |
// | fShader        | child      | the shader whose value shifts the angle          | none          |
struct TIridescentParameters
{
  TMCFixedString255 fLightName;
  TAngleColoring fColoring;
  uint32 fDirectionMode = MakeFourCC("RFVT");
  TMCCountedPtr<IHostParameterComponent> fShader;

  // The keys' alpha is not compared (TAngleColoring::SameAs).
  bool SameAs(const TIridescentParameters& other) const;
};

static_assert(sizeof(TIridescentParameters) == 480);
static_assert(std::is_standard_layout_v<TIridescentParameters>);
static_assert(offsetof(TIridescentParameters, fColoring) == 280);
static_assert(offsetof(TIridescentParameters, fColoring.fKeys) == 280);
static_assert(offsetof(TIridescentParameters, fColoring.fClampLastKey) == 448);
static_assert(offsetof(TIridescentParameters, fColoring.fOneWidth) == 449);
static_assert(offsetof(TIridescentParameters, fColoring.fGrey) == 450);
static_assert(offsetof(TIridescentParameters, fColoring.fInvert) == 451);
static_assert(offsetof(TIridescentParameters, fColoring.fAzimuth) == 452);
static_assert(offsetof(TIridescentParameters, fColoring.fElevation) == 456);
static_assert(offsetof(TIridescentParameters, fColoring.fAngleMode) == 460);
static_assert(offsetof(TIridescentParameters, fDirectionMode) == 464);
static_assert(offsetof(TIridescentParameters, fShader) == 472);

class Iridescent
  : public TShaderClass<TIridescentParameters,
                        TShaderTraits{.inputNeeds = 0x24,
                                      .op05Answer = false,
                                      .outputKinds = kOutputColor}>
{
public:
  Iridescent();

  MCErr ParametersChanged() override;
  real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) override;

private:
  // Points the reference direction at the element named fLightName; a
  // failed lookup keeps the direction held.
  void FollowLight(const ShadingIn& shadingIn);
  // The angle between the reference direction and the normal, in radians;
  // in "SHMX" mode moved by the child's value less one half, not below 0.
  // None where no angle is defined and nothing shifts it.
  std::optional<real32> ShadedAngle(bool& fullArea, ShadingIn& shadingIn);

  // Declared in the reverse of the order they are let go.
  // Acquired by ParametersChanged.
  TChildShader fChildShader;
  // Set by ParametersChanged; in "OBJT" mode each lookup that finds the
  // element replaces it, and a failed one keeps it.
  TVector3 fReferenceDirection;
  // A child value above 1 repeats the last accepted one.
  TLastAcceptedValue fLastChildValue;
  // A colour child that writes nothing reads the colour it left last.
  TMCColorRGBA fChildColor;
  // What the last "OBJT" lookup found: a lookup without an instance or a
  // tree element still uses the scene held from before.
  TMCCountedPtr<IHostTreeElement> fShadedElement;
  TMCCountedPtr<I3DShScene> fScene;
  TMCCountedPtr<IHostTreeElement> fLightElement;
};
