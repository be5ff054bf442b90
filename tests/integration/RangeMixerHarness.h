#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "framework/OutputKinds.h"
#include "shaders/RangeMixer.h"
#include "tests/BlockCompare.h"
#include "tests/integration/ShaderHarness.h"

// One range mixer of the module, created by class id, with scripted children
// put into the slots of its block.
template <class Parameters>
class RangeMixerHarness : public ShaderHarness
{
protected:
  explicit RangeMixerHarness(const TMCGUID& classId) : mixer(Create(classId)) {}

  Parameters& Block() { return mixer.template Parameters<Parameters>(); }

  // A child offering `outputKinds` in slot `index` of the block; the mixer
  // sees it after the next ParametersChanged.
  ScriptedShader& Put(std::size_t index, uint32 outputKinds)
  {
    ScriptedShader& child = NewChild(outputKinds);
    Block().fShaders[index] = &ComponentOf(child);
    return child;
  }

  // A colour child in every range slot, child i giving (i / 16, 1 − i / 16,
  // 0.5, i / 64): every pick and every sum is exact in real32.
  void PutColourInEveryRange()
  {
    for (std::size_t i = kFirstRangeChild; i < kMixerChildCount; ++i)
      Put(i, kOutputColor).color = ColourOf(i);
  }
  static TMCColorRGBA ColourOf(std::size_t index)
  {
    const auto i = static_cast<real32>(index);
    return {i / 16, 1 - i / 16, 0.5f, i / 64};
  }

  ScriptedShader& PutControl(real32 value)
  {
    ScriptedShader& control = Put(kControlChild, kOutputValue);
    control.value = value;
    return control;
  }

  MCErr Changed() { return mixer.Exchanger().ParametersChanged(); }

  HostShaderObject& mixer;
  ShadingIn shadingIn;
};

// The defaults of the fields both mixers' blocks share, ranges aside.
template <class Parameters>
void ExpectSharedDefaults(const Parameters& block)
{
  EXPECT_EQ(block.fControlMode, 0x534D4D58u);
  EXPECT_EQ(block.fMixing.fRangeLayout, 0x4D414449u);
  EXPECT_FALSE(block.fMixing.fBlend || block.fMixing.fLinearBlend || block.fMixing.fFallbackLast ||
               block.fMixing.fBypass);
  EXPECT_EQ(block.fMixing.fBlendWidth, 10);
  EXPECT_EQ(block.fMixing.fShiftAmplitude, 10);
  EXPECT_EQ(block.fMixing.fColorParam, (TMCColorRGBA{0, 0, 0, 0}));
  EXPECT_EQ(block.fMixing.fColorGreyPercent, 0);
  for (const auto& child : block.fShaders)
    EXPECT_FALSE(child);
}

// The changes both mixers' blocks share.
template <class Parameters>
std::vector<BlockChange<Parameters>> SharedBlockChanges(IHostParameterComponent* someChild)
{
  return {
    {"fControlMode", [](Parameters& p) { p.fControlMode = kShiftedByChild; }},
    {"fRangeLayout", [](Parameters& p) { p.fMixing.fRangeLayout = kRangesSpread; }},
    {"fRanges low", [](Parameters& p) { p.fMixing.fRanges[9].x = 91; }},
    {"fRanges high", [](Parameters& p) { p.fMixing.fRanges[0].y = 11; }},
    {"fShaders", [someChild](Parameters& p) { p.fShaders[11] = someChild; }},
    {"fBlend", [](Parameters& p) { p.fMixing.fBlend = true; }},
    {"fLinearBlend", [](Parameters& p) { p.fMixing.fLinearBlend = true; }},
    {"fFallbackLast", [](Parameters& p) { p.fMixing.fFallbackLast = true; }},
    {"fBlendWidth", [](Parameters& p) { p.fMixing.fBlendWidth = 11; }},
    {"fShiftAmplitude", [](Parameters& p) { p.fMixing.fShiftAmplitude = 9; }},
    {"fColorGreyPercent", [](Parameters& p) { p.fMixing.fColorGreyPercent = 1; }},
    {"fColorParam alpha", [](Parameters& p) { p.fMixing.fColorParam.A = 1; }},
    {"fColorParam red", [](Parameters& p) { p.fMixing.fColorParam.R = 0.5f; }},
    {"fBypass", [](Parameters& p) { p.fMixing.fBypass = true; }},
  };
}
