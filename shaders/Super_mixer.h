#pragma once

#include <cstddef>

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
struct TSuperMixerParameters
{
  static constexpr uint32 kMixByRanges = MakeFourCC("MXMD");
  static constexpr uint32 kAddAll = MakeFourCC("ADMD");

  uint32 fControlMode = kUnshifted;
  uint32 fMixMode = kMixByRanges;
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

  bool SameAs(const TSuperMixerParameters& other) const;
};

static_assert(sizeof(TSuperMixerParameters) == 224);
static_assert(offsetof(TSuperMixerParameters, fMixMode) == 4);
static_assert(offsetof(TSuperMixerParameters, fRanges) == 8);
static_assert(offsetof(TSuperMixerParameters, fBlend) == 88);
static_assert(offsetof(TSuperMixerParameters, fLinearBlend) == 89);
static_assert(offsetof(TSuperMixerParameters, fFallbackLast) == 90);
static_assert(offsetof(TSuperMixerParameters, fBlendWidth) == 92);
static_assert(offsetof(TSuperMixerParameters, fRangeLayout) == 96);
static_assert(offsetof(TSuperMixerParameters, fShiftAmplitude) == 100);
static_assert(offsetof(TSuperMixerParameters, fColorGreyPercent) == 104);
static_assert(offsetof(TSuperMixerParameters, fColorParam) == 108);
static_assert(offsetof(TSuperMixerParameters, fBypass) == 124);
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
