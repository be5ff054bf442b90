/*
 * Tests the Key shader's matte and cut-out modes, which compare a child's colour against
 * per-channel windows around a key colour. Each window is the key channel plus a pair of
 * tolerances in hundredths, bounds included. In matte mode a colour inside all three windows gives
 * black and one outside gives white, each keeping the child's alpha. In cut-out mode the child's
 * colour comes back with alpha 0 inside and 1 outside. The KeyShader fixture attaches a colour
 * child and publishes the change, and KeyCases runs one table of colours through both modes.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "shaders/Key.h"
#include "tests/BlockCompare.h"
#include "tests/CaseNames.h"
#include "tests/integration/ShaderHarness.h"

namespace {

class KeyShader : public ShaderHarness
{
protected:
  KeyShader() : key(Create(kKeyClassId)) {}

  TKeyParameters& Block() { return key.Parameters<TKeyParameters>(); }

  // Sets the colour before attaching, then publishes and returns the child for further checks.
  ScriptedShader& AttachChild(const TMCColorRGBA& colour)
  {
    ScriptedShader& child = NewChild(kOutputColor);
    child.color = colour;
    Block().fShader = &ComponentOf(child);
    EXPECT_EQ(key.Exchanger().ParametersChanged(), MC_S_OK);
    return child;
  }

  void UseCutOutMode()
  {
    Block().fMode = MakeFourCC("CUTO");
    key.Exchanger().ParametersChanged();
  }

  TMCColorRGBA Color(real32* answer = nullptr)
  {
    // A mid-grey start, so every expected result differs from what is passed in.
    TMCColorRGBA color{0.5f, 0.5f, 0.5f, 0.5f};
    bool fullArea = true;
    const real32 answered = key.Shader().EvaluateColor(color, fullArea, shadingIn);
    EXPECT_FALSE(fullArea);
    if (answer != nullptr)
      *answer = answered;
    return color;
  }

  HostShaderObject& key;
  ShadingIn shadingIn;
};

} // namespace

TEST_F(KeyShader, StartsWithItsDefaults)
{
  const TKeyParameters& block = Block();
  EXPECT_EQ(block.fRedTolerance, (TVector2{-1, 1}));
  EXPECT_EQ(block.fBlueTolerance, (TVector2{-1, 1}));
  EXPECT_EQ(block.fMode, 0x4B45594Du);
  EXPECT_EQ(block.fKeyColor, (TMCColorRGBA{0, 1, 0, 1}));
}

TEST_F(KeyShader, WithoutAChildAnswersRedAndZero)
{
  real32 answer = -1;
  // With no child, the result is opaque red and the answer is 0.
  EXPECT_EQ(Color(&answer), (TMCColorRGBA{1, 0, 0, 1}));
  EXPECT_EQ(answer, 0.0f);
}

TEST_F(KeyShader, AChildWithoutOutputKindsCountsAsNone)
{
  Block().fShader = &ComponentOf(NewChild(0));
  key.Exchanger().ParametersChanged();
  real32 answer = -1;
  EXPECT_EQ(Color(&answer), (TMCColorRGBA{1, 0, 0, 1}));
  EXPECT_EQ(answer, 0.0f);
}

struct KeyCase
{
  const char* name;
  TMCColorRGBA child;
  TMCColorRGBA matte;
  TMCColorRGBA cutOut;
};

// Prints the child colour only; the case's name identifies the row.
void PrintTo(const KeyCase& c, std::ostream* out)
{
  *out << "child ";
  PrintTo(c.child, out);
}

class KeyCases : public KeyShader, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(KeyCases, MatteAndCutOut)
{
  AttachChild(GetParam().child);
  real32 answer = -1;
  EXPECT_EQ(Color(&answer), GetParam().matte);
  EXPECT_EQ(answer, 1.0f);
  // Switches mode on the same child, so both expectations in a row come from one colour.
  UseCutOutMode();
  EXPECT_EQ(Color(), GetParam().cutOut);
}

// Default windows are key ±0.01 per channel. Red 0.02 and green 0.98 fall just outside, while the
// exact bounds −0.01, 1.01 and 0.01 count as inside.
INSTANTIATE_TEST_SUITE_P(
  DefaultWindows, KeyCases,
  ::testing::Values(KeyCase{"TheKeyColour", {0, 1, 0, 0.4f}, {0, 0, 0, 0.4f}, {0, 1, 0, 0}},
                    KeyCase{"RedAboveItsWindow", {0.02f, 1, 0, 0.4f}, {1, 1, 1, 0.4f}, {0.02f, 1, 0, 1}},
                    KeyCase{"GreenBelowItsWindow", {0, 0.98f, 0, 0.7f}, {1, 1, 1, 0.7f}, {0, 0.98f, 0, 1}},
                    // Bounds are real32 sums of the key and the tolerance in hundredths.
                    KeyCase{"OnTheBounds",
                            {static_cast<real32>(-0.01), static_cast<real32>(1.01), static_cast<real32>(0.01), 1},
                            {0, 0, 0, 1},
                            {static_cast<real32>(-0.01), static_cast<real32>(1.01), static_cast<real32>(0.01), 0}}),
  NamedAfterCase());

TEST_F(KeyShader, AChildOfferingOnlyValuesIsStillAskedForAColour)
{
  ScriptedShader& child = NewChild(kOutputValue);
  child.color = {0, 1, 0, 0.4f};
  Block().fShader = &ComponentOf(child);
  key.Exchanger().ParametersChanged();
  real32 answer = -1;
  EXPECT_EQ(Color(&answer), (TMCColorRGBA{0, 0, 0, 0.4f}));
  EXPECT_EQ(answer, 1.0f);
  // The child is asked once for a colour and never for a value, although it offers only values.
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Color), 1u);
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Value), 0u);
}

TEST_F(KeyShader, AnInvertedWindowMatchesNothing)
{
  // The lower bound, 1 + 0.01, lies above the upper bound, 1 − 0.01, so no green can fall inside.
  Block().fGreenTolerance = TVector2{1, -1};
  AttachChild({0, 1, 0, 1});
  EXPECT_EQ(Color(), (TMCColorRGBA{1, 1, 1, 1}));
}

TEST_F(KeyShader, WindowsFollowTheKeyColour)
{
  Block().fKeyColor = TMCColorRGBA{0.5f, 0.5f, 0.5f, 1};
  Block().fRedTolerance = TVector2{-10, 10};
  // The red window is 0.5 ± 0.10, or [0.4, 0.6], which holds 0.59; green and blue sit on the key
  // at 0.5.
  AttachChild({0.59f, 0.5f, 0.5f, 1});
  EXPECT_EQ(Color(), (TMCColorRGBA{0, 0, 0, 1}));
}

// Blue lies within its own wider window only: taken from green's tolerance,
// it would fall outside.
TEST_F(KeyShader, EachChannelHasItsOwnTolerance)
{
  Block().fRedTolerance = TVector2{-10, 10};
  Block().fGreenTolerance = TVector2{-10, 10};
  Block().fBlueTolerance = TVector2{-30, 30};
  // Blue 0.2 is within ±0.30 of 0 but outside ±0.10, while red 0.05 and green 0.95 lie within
  // their ±0.10.
  AttachChild({0.05f, 0.95f, 0.2f, 1});
  EXPECT_EQ(Color(), (TMCColorRGBA{0, 0, 0, 1}));
}

TEST_F(KeyShader, ComparesEveryFieldButNothingElse)
{
  HostShaderObject& other = Create(kKeyClassId);
  using Parameters = TKeyParameters;
  // Even the key colour's alpha takes part in the comparison.
  ExpectEveryFieldCompared<Parameters>(key, other,
                                       {
                                         {"fKeyColor's alpha", [](Parameters& p) { p.fKeyColor.A = 0.5f; }},
                                         {"fBlueTolerance", [](Parameters& p) { p.fBlueTolerance.y = 2; }},
                                       });
}
