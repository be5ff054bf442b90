#pragma once

#include <cstddef>
#include <type_traits>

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
// | fMixing           | group       | the mixing settings, TRangeMixing: ranges, fade, layout,     | as there    |
// |                   |             | shift, colour and bypass; its table lists them               |             |
// | fShaders          | 12 × child  | [0] control, [1] shift, [2]..[11] range children             | none        |
struct TSuperMixerTopParameters
{
  uint32 fControlMode = kUnshifted;
  TRangeMixing fMixing;
  TMixerChildren fShaders;

  bool SameAs(const TSuperMixerTopParameters& other) const;
};

static_assert(sizeof(TSuperMixerTopParameters) == 224);
static_assert(std::is_standard_layout_v<TSuperMixerTopParameters>);
static_assert(offsetof(TSuperMixerTopParameters, fMixing) == 4);
static_assert(offsetof(TSuperMixerTopParameters, fMixing.fRanges) == 4);
static_assert(offsetof(TSuperMixerTopParameters, fMixing.fBlend) == 84);
static_assert(offsetof(TSuperMixerTopParameters, fMixing.fLinearBlend) == 85);
static_assert(offsetof(TSuperMixerTopParameters, fMixing.fFallbackLast) == 86);
static_assert(offsetof(TSuperMixerTopParameters, fMixing.fBlendWidth) == 88);
static_assert(offsetof(TSuperMixerTopParameters, fMixing.fRangeLayout) == 92);
static_assert(offsetof(TSuperMixerTopParameters, fMixing.fShiftAmplitude) == 96);
static_assert(offsetof(TSuperMixerTopParameters, fMixing.fColorGreyPercent) == 100);
static_assert(offsetof(TSuperMixerTopParameters, fMixing.fColorParam) == 104);
static_assert(offsetof(TSuperMixerTopParameters, fMixing.fBypass) == 120);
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
