/*
 * Checks the built-in shadow-pass shader by evaluating its shading against scripted children. The
 * fixture creates one pass, Child attaches a scripted child to the block's single shader field and
 * runs ParametersChanged so the pass picks it up, and Shade evaluates with the fixture's shadingIn
 * so a test can seed fResultMask and read it back. Tests start from MarkedResult and compare
 * against a copy, which shows exactly which fields the pass wrote.
 */
#include "shaders/Shadow_pass.h"

#include <gtest/gtest.h>

#include "framework/ShadingNeeds.h"
#include "framework/ShadingOut.h"
#include "tests/BlockCompare.h"
#include "tests/shaders/BuiltInShaderFixture.h"

namespace {

// A result whose every field differs from the defaults, to see what is kept.
ShadingOut MarkedResult()
{
  ShadingOut result;
  result.fColor = {0.9f, 0.8f, 0.7f, 0.6f};
  result.fScalar1 = 0.125f;
  result.fShadingNormal = {0, 0, 1};
  result.fPartA.fCountA = 9;
  return result;
}

class ShadowPass : public BuiltInShaderFixture
{
protected:
  // pass is a reference to the object Create returns, so it must be bound here in the initialiser
  // list.
  ShadowPass() : pass(Create(BuiltInClass::ShadowPass)) {}

  TShadowPassParameters& Block() { return pass.Parameters<TShadowPassParameters>(); }

  ScriptedShader& Child(uint32 kinds)
  {
    ScriptedShader& child = NewChild(kinds);
    Block().fShader = &ComponentOf(child);
    // The pass only sees a new child once ParametersChanged runs; with a real shader child that
    // call returns 0.
    EXPECT_EQ(pass.Exchanger().ParametersChanged(), 0u);
    return child;
  }

  MCErr Shade(ShadingOut& result) { return pass.Shader().EvaluateShading(result, shadingIn); }

  HostShaderObject& pass;
  ShadingIn shadingIn;
};

} // namespace

TEST_F(ShadowPass, StartsWithItsDefaults)
{
  EXPECT_FALSE(Block().fTransparent);
  EXPECT_FALSE(Block().fShader);
}

TEST_F(ShadowPass, TransparentClearsOnlyTheAlphaAndAnswersNothingEvenWithAChild)
{
  const ScriptedShader& child = Child(kOutputShading | kOutputColor | kOutputValue);
  Block().fTransparent = true;
  ShadingOut result = MarkedResult();
  ShadingOut expected = result;
  expected.fColor.A = 0;
  // The mask is seeded with 5 so the test can see that the transparent path leaves it untouched.
  shadingIn.fResultMask = 5;
  EXPECT_EQ(Shade(result), 0u);
  EXPECT_EQ(result, expected);
  EXPECT_TRUE(child.Requests().empty());
  EXPECT_EQ(shadingIn.fResultMask, 5u);
}

TEST_F(ShadowPass, AFullShadingChildFillsTheResultAndSetsTheResultMask)
{
  ScriptedShader& child = Child(kOutputShading | kOutputColor);
  child.shading = MarkedResult();
  // fColor4 is set too, so the comparison also covers a field MarkedResult leaves at its default.
  child.shading.fColor4 = {0.5f, 0.25f, 0.125f};
  ShadingOut result;
  EXPECT_EQ(Shade(result), 1u);
  EXPECT_EQ(result, child.shading);
  // Only the full-shading path writes the mask; the colour test below keeps its seeded 5.
  EXPECT_EQ(shadingIn.fResultMask, 0x7FFu);
  ASSERT_EQ(child.Requests().size(), 1u);
  EXPECT_EQ(child.Requests()[0].call, ScriptedShader::Call::Shading) << "full shading only";
}

TEST_F(ShadowPass, AColourChildGivesAllFourChannelsAndNothingElse)
{
  ScriptedShader& child = Child(kOutputColor | kOutputValue);
  child.color = {0.2f, 0.4f, 0.6f, 0.5f};
  // The child answers for the full area, but the request log records the flag it was given, which
  // the check below expects to be false.
  child.fullAreaAnswer = true;
  ShadingOut result = MarkedResult();
  ShadingOut expected = result;
  expected.fColor = {0.2f, 0.4f, 0.6f, 0.5f};
  shadingIn.fResultMask = 5;
  EXPECT_EQ(Shade(result), 1u);
  EXPECT_EQ(result, expected);
  EXPECT_EQ(shadingIn.fResultMask, 5u);
  ASSERT_EQ(child.Requests().size(), 1u);
  EXPECT_EQ(child.Requests()[0].call, ScriptedShader::Call::Color);
  EXPECT_FALSE(child.Requests()[0].fullArea) << "the child gets a flag of its own, cleared";
}

TEST_F(ShadowPass, AValueChildGivesRedGreenAndBlueAndKeepsTheAlpha)
{
  ScriptedShader& child = Child(kOutputValue);
  child.value = 0.25f;
  ShadingOut result = MarkedResult();
  ShadingOut expected = result;
  // Worked example: the value 0.25 goes into R, G and B, while MarkedResult's alpha of 0.6 stays.
  expected.fColor = {0.25f, 0.25f, 0.25f, 0.6f};
  EXPECT_EQ(Shade(result), 1u);
  EXPECT_EQ(result, expected);
  ASSERT_EQ(child.Requests().size(), 1u);
  EXPECT_FALSE(child.Requests()[0].fullArea);
}

TEST_F(ShadowPass, WithoutAUsableChildItWritesNothingAndStillAnswersOne)
{
  const ShadingOut marked = MarkedResult();
  ShadingOut result = marked;
  EXPECT_EQ(Shade(result), 1u) << "no child";
  EXPECT_EQ(result, marked);

  Block().fShader = &NotAShader();
  // NotAShader makes the query fail, so ParametersChanged reports 1 and the pass is left without a
  // child.
  EXPECT_EQ(pass.Exchanger().ParametersChanged(), 1u) << "a query that fails answers 1, not its code";
  EXPECT_EQ(Shade(result), 1u);
  EXPECT_EQ(result, marked);

  // A child offering only vector output is never asked, and the result stays as marked.
  const ScriptedShader& vectorOnly = Child(kOutputVector);
  EXPECT_EQ(Shade(result), 1u);
  EXPECT_EQ(result, marked);
  EXPECT_TRUE(vectorOnly.Requests().empty());
}

TEST_F(ShadowPass, ComparesItsChildByIdentityAndItsSwitch)
{
  HostShaderObject& other = Create(BuiltInClass::ShadowPass);
  IHostParameterComponent* const child = &ComponentOf(NewChild(kOutputColor));
  using Parameters = TShadowPassParameters;
  ExpectEveryFieldCompared<Parameters>(pass, other,
                                       {
                                         {"fTransparent", [](Parameters& p) { p.fTransparent = true; }},
                                         {"fShader", [child](Parameters& p) { p.fShader = child; }},
                                       });
}
