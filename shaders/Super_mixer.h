#pragma once

#include <cstddef>
#include <type_traits>

#include "framework/OutputKinds.h"
#include "framework/ShiftCodes.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TMCColorRGBA.h"
#include "shaders/RangeMixer.h"

// Super_mixer: mixes the colours of up to ten range children chosen by the
// control child's value.
//
// | field             | type        | meaning                                                      | default     |
// |-------------------|-------------|--------------------------------------------------------------|-------------|
// | fControlMode      | code        | "SMMX": control percent as given; "SHMX": shifted by child 1 | "SMMX"      |
// | fMixMode          | code        | "MXMD": mix by ranges; "ADMD": add every child; else none    | "MXMD"      |
// | fMixing           | group       | the mixing settings, TRangeMixing: ranges, fade, layout,     | as there    |
// |                   |             | shift, colour and bypass; its table lists them               |             |
// | fShaders          | 12 × child  | [0] control, [1] shift, [2]..[11] range children             | none        |
struct TSuperMixerParameters
{
  static constexpr uint32 kMixByRanges = MakeFourCC("MXMD");
  static constexpr uint32 kAddAll = MakeFourCC("ADMD");

  uint32 fControlMode = kUnshifted;
  uint32 fMixMode = kMixByRanges;
  TRangeMixing fMixing;
  TMixerChildren fShaders;

  bool SameAs(const TSuperMixerParameters& other) const;
};

static_assert(sizeof(TSuperMixerParameters) == 224);
static_assert(std::is_standard_layout_v<TSuperMixerParameters>);
static_assert(offsetof(TSuperMixerParameters, fMixMode) == 4);
static_assert(offsetof(TSuperMixerParameters, fMixing) == 8);
static_assert(offsetof(TSuperMixerParameters, fMixing.fRanges) == 8);
static_assert(offsetof(TSuperMixerParameters, fMixing.fBlend) == 88);
static_assert(offsetof(TSuperMixerParameters, fMixing.fLinearBlend) == 89);
static_assert(offsetof(TSuperMixerParameters, fMixing.fFallbackLast) == 90);
static_assert(offsetof(TSuperMixerParameters, fMixing.fBlendWidth) == 92);
static_assert(offsetof(TSuperMixerParameters, fMixing.fRangeLayout) == 96);
static_assert(offsetof(TSuperMixerParameters, fMixing.fShiftAmplitude) == 100);
static_assert(offsetof(TSuperMixerParameters, fMixing.fColorGreyPercent) == 104);
static_assert(offsetof(TSuperMixerParameters, fMixing.fColorParam) == 108);
static_assert(offsetof(TSuperMixerParameters, fMixing.fBypass) == 124);
static_assert(offsetof(TSuperMixerParameters, fShaders) == 128);

class Super_mixer
  : public TShaderClass<TSuperMixerParameters,
                        TShaderTraits{.inputNeeds = 0x20,
                                      .op05Answer = false,
                                      .outputKinds = kOutputColor}>
{
public:
  Super_mixer();

  MCErr ParametersChanged() override;
  real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) override;

private:
  real32 AddEveryChild(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn);
  real32 MixByRanges(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn);

  RangeMixer fMixer{kColorThenValue, FadeSine::SinglePrecision};
};
