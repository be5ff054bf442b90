#pragma once

#include <cstddef>

#include "framework/OutputKinds.h"
#include "framework/ShiftCodes.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TMCColorRGBA.h"
#include "shaders/RangeMixer.h"

struct ShadingOut;

// Super_mixer_top: mixes the full shading results of up to ten range
// children chosen by the control child's value, so that a surface switches
// or blends between complete materials.
//
// | field             | type        | meaning                                                      | default     |
// |-------------------|-------------|--------------------------------------------------------------|-------------|
// | fControlMode      | code        | "SMMX": control percent as given; "SHMX": shifted by child 1 | "SMMX"      |
// | fRanges           | 10 × vector | percent range (low, high) of range children 2 to 11          | (10k, 10k+10) |
// | fBlend            | bool        | fade towards the range edges; switches averaging off         | false       |
// | fLinearBlend      | bool        | the fade is linear instead of a cosine                       | false       |
// | fFallbackLast     | bool        | child 11 matches when no other child did                     | false       |
// | fBlendWidth       | int32       | fade width, percent of the range's width                     | 10          |
// | fRangeLayout      | code        | "MADI": as entered; "AUDI": spread over present children     | "MADI"      |
// | fShiftAmplitude   | int32       | shift amplitude in percent points                            | 10          |
// | fColorGreyPercent | int32       | trunc(100 × luminance) of fColorParam, derived               | 0           |
// | fColorParam       | RGBA        | a colour, only compared and greyed                           | (0, 0, 0, 0)|
// | fBypass           | bool        | pass the control child's colour through                      | false       |
// | fShaders          | 12 × child  | [0] control, [1] shift, [2]..[11] range children             | none        |
struct TSuperMixerTopParameters
{
  uint32 fControlMode = kUnshifted;
  TMixerRanges fRanges = DefaultMixerRanges();
  bool fBlend = false;
  bool fLinearBlend = false;
  bool fFallbackLast = false;
  int32 fBlendWidth = 10;
  uint32 fRangeLayout = kRangesAsEntered;
  int32 fShiftAmplitude = 10;
  int32 fColorGreyPercent = 0;
  TMCColorRGBA fColorParam;
  bool fBypass = false;
  TMixerChildren fShaders;

  bool SameAs(const TSuperMixerTopParameters& other) const;
};

static_assert(sizeof(TSuperMixerTopParameters) == 224);
static_assert(offsetof(TSuperMixerTopParameters, fRanges) == 4);
static_assert(offsetof(TSuperMixerTopParameters, fBlend) == 84);
static_assert(offsetof(TSuperMixerTopParameters, fLinearBlend) == 85);
static_assert(offsetof(TSuperMixerTopParameters, fFallbackLast) == 86);
static_assert(offsetof(TSuperMixerTopParameters, fBlendWidth) == 88);
static_assert(offsetof(TSuperMixerTopParameters, fRangeLayout) == 92);
static_assert(offsetof(TSuperMixerTopParameters, fShiftAmplitude) == 96);
static_assert(offsetof(TSuperMixerTopParameters, fColorGreyPercent) == 100);
static_assert(offsetof(TSuperMixerTopParameters, fColorParam) == 104);
static_assert(offsetof(TSuperMixerTopParameters, fBypass) == 120);
static_assert(offsetof(TSuperMixerTopParameters, fShaders) == 128);

class Super_mixer_top
  : public TShaderClass<TSuperMixerTopParameters,
                        TShaderTraits{.inputNeeds = 0x3FE,
                                      .op05Answer = false,
                                      .outputKinds = kOutputShading}>
{
public:
  Super_mixer_top();

  MCErr ParametersChanged() override;
  MCErr EvaluateShading(ShadingOut& out, ShadingIn& shadingIn) override;

private:
  MCErr PassControlThrough(ShadingOut& out, bool& fullArea, ShadingIn& shadingIn);
  // Adds one matched child's contribution, weighted, into the accumulated result.
  void Accumulate(ShadingOut& accumulated, const TChildShader& child, real32 weight, bool& fullArea,
                  ShadingIn& shadingIn);

  // A control or shift child offering only full shading is read through its colour.
  RangeMixer fMixer{kColorOrShadingThenValue, FadeSine::DoublePrecision};
  // Derived by ParametersChanged, which acquires the range children it tells of.
  bool fHasRangeChild = false;
};
