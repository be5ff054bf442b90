/*
 * Exercises a range mixer that weights its children by a control value and writes a full shading
 * record. Each test places scripted children at slot indices and sets the control. It then lets
 * Changed() process the block, calls Shade(), and compares the record and the result mask with
 * hand-traced values. The fixture starts `out` as a copy of a prefilled record and the mask at
 * kHostsMask. A test can therefore tell the fields and bits the shader left alone from those it
 * cleared or widened. Some flags are switched after Changed() with no further call, which shows
 * they are read on each Shade().
 */
#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "framework/ShadingOut.h"
#include "shaders/Super_mixer_top.h"
#include "tests/integration/RangeMixerHarness.h"
#include "tests/platform/KitPrinters.h"

namespace {

class SuperMixerTop : public RangeMixerHarness<TSuperMixerTopParameters>
{
protected:
  // untouched is declared before out, and members are built in declaration order, so out copies a
  // fully built record; swapping the two declarations would copy one not yet constructed.
  SuperMixerTop() : RangeMixerHarness(kSuperMixerTopClassId), untouched(HandedIn()), out(untouched)
  {
    // The mask starts at neither 0 nor 0x7FF, the two values the shader is expected to leave, so
    // an unchanged mask stays recognisable.
    shadingIn.fResultMask = kHostsMask;
  }

  // A result the host handed in, so that untouched fields show.
  static ShadingOut HandedIn()
  {
    ShadingOut handedIn;
    handedIn.fColor = {0.3f, 0.6f, 0.9f, 0.7f};
    handedIn.fScalar1 = 42;
    handedIn.fColor3 = {7, 8, 9};
    handedIn.fPartB.fCountB = 5;
    return handedIn;
  }

  MCErr Shade() { return mixer.Shader().EvaluateShading(out, shadingIn); }

  // A full-shading range child answering the default record with these colours.
  ScriptedShader& PutShading(std::size_t index, const TMCColorRGBA& colour, const TMCColorRGB& colour3)
  {
    ScriptedShader& child = Put(index, kOutputShading);
    child.shading.fColor = colour;
    child.shading.fColor3 = colour3;
    return child;
  }

  // The baseline for every case where the shader clears the record before adding children into it.
  static ShadingOut Cleared()
  {
    ShadingOut cleared;
    cleared.Clear();
    return cleared;
  }

  static constexpr uint32 kHostsMask = 0x5;
  ShadingOut untouched;
  ShadingOut out;
};

} // namespace

TEST_F(SuperMixerTop, StartsWithItsDefaults)
{
  const TSuperMixerTopParameters& block = Block();
  ExpectSharedDefaults(block);
  EXPECT_EQ(block.fMixing.fRanges, DefaultMixerRanges());
  EXPECT_EQ(block.fMixing.fRanges[9], (TVector2{90, 100}));
}

TEST_F(SuperMixerTop, TwoFullShadingsAreAveragedOverTheAddedFieldsAlphaIncluded)
{
  ScriptedShader& first = PutShading(6, {0.25f, 0.5f, 0.75f, 1}, {1, 0, 0});
  first.shading.fScalar5 = 7;
  first.shading.fFullArea = true;
  first.shading.fPartA.fModeA = MakeFourCC("none");
  PutShading(7, {0.75f, 0.5f, 0.25f, 0.5f}, {0, 1, 0}).shading.fPartB.fCountB = 4;
  PutControl(0.5f);
  ASSERT_EQ(Changed(), MC_S_OK);
  EXPECT_EQ(Shade(), 1u);

  // Half the sum of two default records, the fields that are not added
  // (fScalar5, fFullArea, fFlagA, fModeA, fLocal) cleared.
  ShadingOut expected = Cleared();
  // (0.25 + 0.75) / 2 = 0.5 per channel and (1 + 0.5) / 2 = 0.75 for alpha: alpha is averaged like
  // the colour.
  expected.fColor = {0.5f, 0.5f, 0.5f, 0.75f};
  expected.fColor3 = {0.5f, 0.5f, 0};
  expected.fScalar1 = 0.5f;
  expected.fScalar2 = expected.fScalar3 = 1;
  expected.fPartA.fCountA = 4;
  expected.fPartA.fScalarA1 = 0.85f;
  expected.fPartA.fScalarA3 = 1;
  // Child 7's 4 and child 6's own count average to 3; with the half-weight 1 in the fade test
  // below, this puts the default count at 2.
  expected.fPartB.fCountB = 3;
  expected.fPartB.fScalarB1 = 0.85f;
  expected.fPartB.fScalarB2 = 1;
  expected.fPartC.fScalarC3 = 1;
  EXPECT_EQ(out, expected);
  // Taking any full shading widens the host's mask to 0x7FF.
  EXPECT_EQ(shadingIn.fResultMask, 0x7FFu);
}

TEST_F(SuperMixerTop, AFadedFullShadingCarriesItsWeightAndTheThirdColourItsSquare)
{
  PutShading(5, {1, 1, 1, 1}, {1, 1, 1}).shading.fColor2 = {1, 1, 1};
  PutControl(0.395f);
  Block().fMixing.fBlend = true;
  // fLinearBlend is switched inside the loop with no further Changed(), so both passes rely on it
  // being read during shading.
  Changed();
  // Halfway into the upper fade; the cosine's sine of π in double leaves 0.5 exact.
  for (const bool linear : {true, false})
  {
    Block().fMixing.fLinearBlend = linear;
    EXPECT_EQ(Shade(), 1u);
    // At weight 0.5 colour and alpha halve, fColor3 takes 0.5² = 0.25, and the default fScalar1 of
    // 0.5 and counts 4 and 2 become 0.25, 2 and 1.
    EXPECT_EQ(out.fColor, (TMCColorRGBA{0.5f, 0.5f, 0.5f, 0.5f})) << linear;
    EXPECT_EQ(out.fColor2, (TMCColorRGB{0.5f, 0.5f, 0.5f})) << linear;
    EXPECT_EQ(out.fColor3, (TMCColorRGB{0.25f, 0.25f, 0.25f})) << linear;
    EXPECT_EQ(out.fScalar1, 0.25f) << linear;
    EXPECT_EQ(out.fPartA.fCountA, 2) << linear;
    EXPECT_EQ(out.fPartB.fCountB, 1) << linear;
  }
}

TEST_F(SuperMixerTop, AColourAndAValueChildAverageTheColourAlone)
{
  Put(6, kOutputColor).color = {0.25f, 0.5f, 0.75f, 0.5f};
  Put(7, kOutputValue).value = 0.25f;
  PutControl(0.5f);
  Changed();
  EXPECT_EQ(Shade(), 1u);
  ShadingOut expected = Cleared();
  // Half of child 6's colour: the value child adds nothing to the colour but still counts in the
  // division by two.
  expected.fColor = {0.25f, 0.375f, 0.5f, 0.25f};
  EXPECT_EQ(out, expected);
  EXPECT_EQ(shadingIn.fResultMask, kHostsMask) << "no full shading was taken";
}

TEST_F(SuperMixerTop, ControlAndShiftChildrenOfferingOnlyFullShadingAreReadThroughTheirColour)
{
  PutShading(4, {0, 0, 0, 0}, {1, 0, 0});
  PutShading(5, {0, 0, 0, 0}, {0, 1, 0});
  ScriptedShader& control = Put(kControlChild, kOutputShading);
  control.color = {0.27f, 0.27f, 0.27f, 1};
  ScriptedShader& shift = Put(kShiftChild, kOutputShading);
  shift.color = {1, 1, 1, 1};
  Changed();
  Shade();
  EXPECT_EQ(out.fColor3, (TMCColorRGB{1, 0, 0})) << "27: child 4";

  Block().fControlMode = kShiftedByChild;
  Shade();
  EXPECT_EQ(out.fColor3, (TMCColorRGB{0, 1, 0})) << "27 + 5: child 5";
  // Both readers offer full shading only, yet each is asked for a colour and never for shading.
  for (const ScriptedShader* read : {&control, &shift})
  {
    EXPECT_EQ(read->CountOf(ScriptedShader::Call::Shading), 0u);
    EXPECT_GE(read->CountOf(ScriptedShader::Call::Color), 1u);
  }
}

TEST_F(SuperMixerTop, OnceAFullShadingIsTakenTheResultMaskStaysFull)
{
  PutShading(6, {0, 0, 0, 0}, {});
  Put(7, kOutputColor);
  PutControl(0.5f);
  Changed();
  Shade();
  // The later colour child does not narrow the mask again.
  EXPECT_EQ(shadingIn.fResultMask, 0x7FFu);
}

TEST_F(SuperMixerTop, NoMatchGivesTheClearedRecord)
{
  PutShading(2, {1, 1, 1, 1}, {1, 1, 1});
  PutControl(0.5f);
  Changed();
  // Child 2's range misses the control, yet the call still answers 1, with a cleared record and
  // the host's mask.
  EXPECT_EQ(Shade(), 1u);
  EXPECT_EQ(out, Cleared());
  EXPECT_EQ(shadingIn.fResultMask, kHostsMask);
}

TEST_F(SuperMixerTop, WithoutAUsableControlChildAnswersZeroAndLeavesTheResult)
{
  PutShading(5, {1, 1, 1, 1}, {1, 1, 1});
  Changed();
  EXPECT_EQ(Shade(), 0u);
  EXPECT_EQ(out, untouched);

  // A control child offering only a vector is no more usable than none.
  Put(kControlChild, kOutputVector);
  Changed();
  EXPECT_EQ(Shade(), 0u);
  EXPECT_EQ(out, untouched);
  EXPECT_EQ(shadingIn.fResultMask, kHostsMask);
}

TEST_F(SuperMixerTop, WithoutARangeChildAnswersZeroAfterTakingTheControl)
{
  ScriptedShader& control = PutControl(0.35f);
  Changed();
  EXPECT_EQ(Shade(), 0u);
  EXPECT_EQ(out, untouched);
  // The control is read once even though no range child can use it.
  EXPECT_EQ(control.CountOf(ScriptedShader::Call::Value), 1u);
}

TEST_F(SuperMixerTop, BypassWritesOnlyTheColourAndClearsTheResultMask)
{
  PutShading(5, {1, 1, 1, 1}, {1, 1, 1});
  ScriptedShader& control = PutControl(0.35f);
  control.color = {0.1f, 0.2f, 0.3f, 0.4f};
  Block().fMixing.fBypass = true;
  Changed();
  EXPECT_EQ(Shade(), 1u);
  ShadingOut expected = untouched;
  expected.fColor = control.color;
  EXPECT_EQ(out, expected);
  // Bypass leaves every other field as handed in, sets the mask to 0 and asks no range child.
  EXPECT_EQ(shadingIn.fResultMask, 0u);
  EXPECT_TRUE(children[0]->Requests().empty());
}

TEST_F(SuperMixerTop, BypassWithoutAControlChildReportsABadPointerAndLeavesEverything)
{
  PutShading(5, {1, 1, 1, 1}, {1, 1, 1});
  Block().fMixing.fBypass = true;
  Changed();
  EXPECT_EQ(Shade(), 0u);
  EXPECT_EQ(out, untouched);
  EXPECT_EQ(shadingIn.fResultMask, kHostsMask);
  // The missing control is reported through the counted pointer's check, and the call answers 0.
  EXPECT_EQ(shell.Debug().Reports(), (std::vector<AssertionReport>{{"MCCountedPtr", 0, "Bad Pointer"}}));
  EXPECT_TRUE(children[0]->Requests().empty());
}

TEST_F(SuperMixerTop, TheLastChildFallsBackAtFullWeightWhileBlending)
{
  PutShading(11, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f});
  PutControl(0.5f);
  Block().fMixing.fFallbackLast = true;
  Block().fMixing.fBlend = true;
  Changed();
  EXPECT_EQ(Shade(), 1u);
  // Child 11's own fColor3 of 0.5 comes through unchanged, so the fallback weight and its square
  // are both 1.
  EXPECT_EQ(out.fColor, (TMCColorRGBA{1, 1, 1, 1}));
  EXPECT_EQ(out.fColor3, (TMCColorRGB{0.5f, 0.5f, 0.5f}));
}

TEST_F(SuperMixerTop, ChildrenShareALocalFullAreaFlag)
{
  ScriptedShader& control = PutControl(0.5f);
  control.fullAreaAnswer = true;
  ScriptedShader& range = Put(6, kOutputColor);
  Changed();
  Shade();
  // The flag starts false for the control, whose answer sets it; the range child is then handed
  // that true.
  EXPECT_FALSE(control.Requests().front().fullArea);
  EXPECT_TRUE(range.Requests().front().fullArea);
}

TEST_F(SuperMixerTop, SpreadsRangesInItsOwnBlockAndAnswersAFailedQuery)
{
  PutShading(3, {}, {1, 0, 0});
  PutShading(10, {}, {0, 1, 0});
  PutControl(0.75f);
  Block().fShaders[kShiftChild] = &NotAShader();
  Block().fMixing.fRangeLayout = kRangesSpread;
  // The failed query in the shift slot makes Changed() answer 1, yet the ranges are still spread.
  EXPECT_EQ(Changed(), 1u);
  TMixerRanges expected = DefaultMixerRanges();
  // Child slots 3 and 10 own ranges 1 and 8, and spreading splits 0 to 100 between them; control
  // 0.75 gives 75, inside [50, 100], so child 10's green wins.
  expected[1] = {0, 50};
  expected[8] = {50, 100};
  EXPECT_EQ(Block().fMixing.fRanges, expected);
  Shade();
  EXPECT_EQ(out.fColor3, (TMCColorRGB{0, 1, 0}));
}

TEST_F(SuperMixerTop, DerivesTheGreyPercentOfTheColourParameter)
{
  Block().fMixing.fColorParam = {0.5f, 0.5f, 0.5f, 1};
  Changed();
  // 49, not 50, for a half grey: the exact conversion, rounding included, is pinned here.
  EXPECT_EQ(Block().fMixing.fColorGreyPercent, 49);
}

TEST_F(SuperMixerTop, ComparesEveryFieldOfItsBlock)
{
  HostShaderObject& other = Create(kSuperMixerTopClassId);
  ScriptedShader& child = Put(3, kOutputShading);
  // other gets in slot 3 the same component that Put gave the mixer, so both blocks start equal
  // and each listed change alone must make them differ.
  other.Parameters<TSuperMixerTopParameters>().fShaders[3] = &ComponentOf(child);
  ExpectEveryFieldCompared(mixer, other, SharedBlockChanges<TSuperMixerTopParameters>(&ComponentOf(child)));
}
