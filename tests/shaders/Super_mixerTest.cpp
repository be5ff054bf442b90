/*
 * Checks the super mixer's colour evaluation through the range-mixer harness. Put and PutControl
 * place scripted children in the block's slots, Changed runs ParametersChanged, and Mix evaluates
 * once from a caller colour of (0.9, 0.9, 0.9, 1) with the full-area flag set. The control child's
 * value, read as a percent, picks the range children whose ranges contain it. Range k spans 10k to
 * 10k + 10 by default and belongs to slot k + 2, so a percent of 35 picks slot 5.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "shaders/Super_mixer.h"
#include "tests/integration/RangeMixerHarness.h"
#include "tests/integration/SilentValueShader.h"
#include "tests/platform/KitPrinters.h"

namespace {

class SuperMixer : public RangeMixerHarness<TSuperMixerParameters>
{
protected:
  SuperMixer() : RangeMixerHarness(kSuperMixerClassId) {}

  // The mix of one evaluation, starting from a caller's colour of alpha 1.
  TMCColorRGBA Mix(real32* answer = nullptr, bool* fullAreaAfter = nullptr)
  {
    // The mix replaces this RGB, while the alpha of 1 is the base that each contribution's alpha
    // is added to.
    TMCColorRGBA color{0.9f, 0.9f, 0.9f, 1};
    // The flag starts true so the tests can see the mixer clear it before any child runs.
    bool fullArea = true;
    const real32 answered = mixer.Shader().EvaluateColor(color, fullArea, shadingIn);
    if (answer != nullptr)
      *answer = answered;
    if (fullAreaAfter != nullptr)
      *fullAreaAfter = fullArea;
    return color;
  }

  // A range child's colour as the mix gives it alone: alpha added to the caller's 1.
  static TMCColorRGBA Alone(std::size_t index)
  {
    const TMCColorRGBA colour = ColourOf(index);
    // Example: a child alpha of 0.25, mixed alone, gives 1.25.
    return {colour.R, colour.G, colour.B, 1 + colour.A};
  }

  // The array size of 5 holds four characters plus the literal's terminating NUL, as in "ADMD".
  void UseMixMode(const char (&code)[5]) { Block().fMixMode = MakeFourCC(code); }
};

// When nothing contributes, RGB is zeroed and the caller's alpha of 1 remains.
const TMCColorRGBA kBlack{0, 0, 0, 1};

} // namespace

TEST_F(SuperMixer, StartsWithItsDefaults)
{
  const TSuperMixerParameters& block = Block();
  ExpectSharedDefaults(block);
  EXPECT_EQ(block.fMixMode, 0x4D584D44u);
  for (std::size_t k = 0; k < kRangeCount; ++k)
    EXPECT_EQ(block.fMixing.fRanges[k],
              (TVector2{10.0f * static_cast<real32>(k), 10.0f * static_cast<real32>(k) + 10}));
}

TEST_F(SuperMixer, AControlPercentInsideOneRangeGivesThatChildAlone)
{
  PutColourInEveryRange();
  PutControl(0.35f);
  ASSERT_EQ(Changed(), MC_S_OK);
  real32 answer = -1;
  EXPECT_EQ(Mix(&answer), Alone(5));
  EXPECT_EQ(answer, 1.0f);
  // Only slot 5 is asked, because its range of 30 to 40 holds 35; every other range child is left
  // alone.
  for (std::size_t i = kFirstRangeChild; i < kMixerChildCount; ++i)
    EXPECT_EQ(children[i - kFirstRangeChild]->Requests().empty(), i != 5) << "only the match is evaluated: " << i;
}

TEST_F(SuperMixer, AControlPercentOnASharedBoundAveragesColoursAndAddsAlphas)
{
  PutColourInEveryRange();
  PutControl(0.5f);
  Changed();
  // 50 is the upper bound of range 4 and the lower bound of range 5. So slots 6 and 7 are averaged
  // in RGB, while their alphas are summed onto 1.
  EXPECT_EQ(Mix(), (TMCColorRGBA{13.0f / 32, 19.0f / 32, 0.5f, 1 + 13.0f / 64}));
}

TEST_F(SuperMixer, AControlValueAboveOneRepeatsTheLastPercent)
{
  PutColourInEveryRange();
  ScriptedShader& control = PutControl(1.5f);
  Changed();
  // With no earlier percent, 1.5 falls back to 0, which only range 0 (slot 2) contains.
  EXPECT_EQ(Mix(), Alone(2)) << "the last percent is 0 right after the parameters change";

  control.value = 0.35f;
  Mix();
  control.value = 1.5f;
  // After a 35, the out-of-range 1.5 repeats that percent and picks slot 5 again; running Changed
  // resets it to 0.
  EXPECT_EQ(Mix(), Alone(5));
  control.value = std::nanf("");
  EXPECT_EQ(Mix(), Alone(5)) << "not a number is no control value either";

  Changed();
  EXPECT_EQ(Mix(), Alone(2));
}

TEST_F(SuperMixer, ReadsAColourControlChildByItsLuminance)
{
  PutColourInEveryRange();
  Put(kControlChild, kOutputColor | kOutputValue).color = {0.5f, 0.5f, 0.0f, 1}; // 0.445: child 6
  Changed();
  EXPECT_EQ(Mix(), Alone(6));
}

TEST_F(SuperMixer, WithoutAUsableControlChildIsBlackAndAnswersZero)
{
  PutColourInEveryRange();
  Changed();
  real32 answer = -1;
  EXPECT_EQ(Mix(&answer), kBlack);
  EXPECT_EQ(answer, 0.0f);

  // A control offering only vector and shading output is not asked, so the mix stays black and
  // answers 0.
  ScriptedShader& control = Put(kControlChild, kOutputVector | kOutputShading);
  Changed();
  EXPECT_EQ(Mix(&answer), kBlack);
  EXPECT_EQ(answer, 0.0f);
  EXPECT_TRUE(control.Requests().empty());
}

TEST_F(SuperMixer, TheShiftChildMovesThePercentAndTheShiftHoldsItToZeroToHundred)
{
  PutColourInEveryRange();
  ScriptedShader& control = PutControl(0.27f);
  ScriptedShader& shift = Put(kShiftChild, kOutputValue);
  shift.value = 1.0f;
  Changed();
  EXPECT_EQ(Mix(), Alone(4)) << "27 without the shift mode";

  Block().fControlMode = kShiftedByChild;
  EXPECT_EQ(Mix(), Alone(5)) << "27 + 10 × (1 − 0.5)";
  control.value = 0.98f;
  EXPECT_EQ(Mix(), Alone(11)) << "103 held to 100";
  shift.value = 0.0f;
  control.value = 0.02f;
  EXPECT_EQ(Mix(), Alone(2)) << "-3 held to 0";
  Block().fMixing.fShiftAmplitude = 40;
  control.value = 0.5f;
  EXPECT_EQ(Mix(), (TMCColorRGBA{9.0f / 32, 23.0f / 32, 0.5f, 1 + 9.0f / 64}))
    << "50 − 20: children 4 and 5 share the bound 30";
}

TEST_F(SuperMixer, AShiftChildGivingNothingOrNoneLeavesThePercentButStillHoldsIt)
{
  PutColourInEveryRange();
  ScriptedShader& control = PutControl(0.27f);
  Block().fControlMode = kShiftedByChild;
  // A shift child with only shading output is not asked, so 27 stays unmoved and picks slot 4.
  ScriptedShader& shift = Put(kShiftChild, kOutputShading);
  Changed();
  EXPECT_EQ(Mix(), Alone(4));
  EXPECT_TRUE(shift.Requests().empty());

  Block().fShaders[kShiftChild].Reset();
  Changed();
  control.value = -0.5f;
  // The shifted mode still clamps without a shift child, so -50 becomes 0 and picks slot 2;
  // unshifted, it matches no range yet still answers 1.
  EXPECT_EQ(Mix(), Alone(2)) << "-50 held to 0";
  Block().fControlMode = kUnshifted;
  real32 answer = -1;
  EXPECT_EQ(Mix(&answer), kBlack) << "-50 unshifted matches nothing";
  EXPECT_EQ(answer, 1.0f);
}

TEST_F(SuperMixer, ReadsAColourShiftChildByItsLuminance)
{
  PutColourInEveryRange();
  PutControl(0.27f);
  Put(kShiftChild, kOutputColor).color = {1, 1, 1, 0};
  Block().fControlMode = kShiftedByChild;
  Changed();
  // White's luminance is just under 1, so 27 + 10 × (luminance − 0.5) comes to about 32, which
  // lies in range 3.
  EXPECT_EQ(Mix(), Alone(5));
}

TEST_F(SuperMixer, BlendingFadesAChildTowardsTheEdgeOfItsRange)
{
  Put(5, kOutputColor).color = {1, 1, 1, 1};
  ScriptedShader& control = PutControl(0.395f);
  Block().fMixing.fBlend = true;
  Changed();
  const auto weighted = [](real32 weight) { return TMCColorRGBA{weight, weight, weight, 1 + weight}; };
  // sin(π rounded to real32) in single precision is -8.74e-8: one unit below 0.5.
  EXPECT_EQ(Mix(), weighted(std::nextafter(0.5f, 0.0f)));
  Block().fMixing.fLinearBlend = true;
  // With the linear fade, 39.5 weighs exactly 0.5. At 35, the centre of range 3, both fades weigh
  // 1, and on the bound of 40 the weight is 0.
  EXPECT_EQ(Mix(), weighted(0.5f));
  control.value = 0.35f;
  EXPECT_EQ(Mix(), weighted(1));
  Block().fMixing.fLinearBlend = false;
  EXPECT_EQ(Mix(), weighted(1));
  control.value = 0.4f;
  EXPECT_EQ(Mix(), weighted(0)) << "on the bound";
}

TEST_F(SuperMixer, BlendedChildrenAreAddedNotAveraged)
{
  PutColourInEveryRange();
  PutControl(0.5f);
  Block().fMixing.fRanges[4] = {0, 100};
  Block().fMixing.fRanges[5] = {0, 100};
  Block().fMixing.fBlend = true;
  Changed();
  // At 50, both widened ranges weigh 1, so RGB comes out at twice the shared-bound average, while
  // the alpha still adds only 13/64.
  EXPECT_EQ(Mix(), (TMCColorRGBA{13.0f / 16, 19.0f / 16, 1, 1 + 13.0f / 64}));
}

TEST_F(SuperMixer, AValueChildAddsToRedGreenAndBlueOnly)
{
  Put(5, kOutputValue).value = 0.25f;
  PutControl(0.35f);
  Changed();
  EXPECT_EQ(Mix(), (TMCColorRGBA{0.25f, 0.25f, 0.25f, 1}));
}

TEST_F(SuperMixer, AValueChildThatWritesNothingAddsNothing)
{
  SilentValueShader silent;
  HostParameterComponent silentComponent(&silent);
  Put(6, kOutputValue).value = 0.25f;
  // The silent child sits in slot 7 beside slot 6, and at 50 the two are averaged: 0.25 / 2 =
  // 0.125.
  Block().fShaders[7] = &silentComponent;
  PutControl(0.5f);
  Changed();
  EXPECT_EQ(Mix(), (TMCColorRGBA{0.125f, 0.125f, 0.125f, 1})) << "not the value the child before it gave";
  shaders.clear();
}

TEST_F(SuperMixer, AMatchedChildGivingNothingStillCountsInTheAverage)
{
  Put(6, kOutputColor).color = {0.5f, 0.25f, 1, 0.5f};
  Put(7, kOutputVector);
  PutControl(0.5f);
  Changed();
  // Slot 7 offers only vector output and adds nothing, but it still counts: the RGB of slot 6 is
  // halved, while its alpha of 0.5 is added in full.
  EXPECT_EQ(Mix(), (TMCColorRGBA{0.25f, 0.125f, 0.5f, 1.5f}));
}

TEST_F(SuperMixer, TheLastChildFallsBackAtFullWeightWhenNothingElseMatched)
{
  Put(2, kOutputColor).color = ColourOf(2);
  Put(11, kOutputColor).color = ColourOf(11);
  ScriptedShader& control = PutControl(0.5f);
  Changed();
  EXPECT_EQ(Mix(), kBlack) << "without the fallback 50 matches nothing";

  Block().fMixing.fFallbackLast = true;
  // 50 matches ranges 4 and 5, whose slots are empty, so the fallback shows slot 11 exactly as if
  // it were alone.
  EXPECT_EQ(Mix(), Alone(11));
  // Outside its range the fade would weigh it -40 (linear) or swing with
  // the percent (cosine); a fallback shows unfaded.
  Block().fMixing.fBlend = true;
  EXPECT_EQ(Mix(), Alone(11));
  Block().fMixing.fLinearBlend = true;
  EXPECT_EQ(Mix(), Alone(11));

  control.value = 0.05f;
  EXPECT_EQ(Mix(), Alone(2));
  // The three colour calls are the three fallback mixes above; at 5, slot 2 matches and the
  // fallback is skipped.
  EXPECT_EQ(children[1]->CountOf(ScriptedShader::Call::Color), 3u) << "not evaluated once another matched";
}

TEST_F(SuperMixer, TheFallbackNeedsTheLastChild)
{
  // Slot 10 is present but is not the last range child, so the fallback shows nothing and asks
  // nothing.
  Put(10, kOutputColor);
  PutControl(-0.5f);
  Block().fMixing.fFallbackLast = true;
  Changed();
  EXPECT_EQ(Mix(), kBlack);
  EXPECT_TRUE(children[0]->Requests().empty());
}

TEST_F(SuperMixer, SpreadRangesAreWrittenIntoTheBlockForThePresentChildren)
{
  Put(2, kOutputColor).color = ColourOf(2);
  Put(5, kOutputColor).color = ColourOf(5);
  Put(7, kOutputColor).color = ColourOf(7);
  PutControl(0.5f);
  Block().fMixing.fRangeLayout = kRangesSpread;
  // Spreading gives the three present children equal thirds of 0 to 100 in slot order, and the
  // other ranges keep their defaults.
  ASSERT_EQ(Changed(), MC_S_OK);

  TMixerRanges expected = DefaultMixerRanges();
  expected[0] = {0, 33};
  expected[3] = {33, 66};
  expected[5] = {66, 100};
  EXPECT_EQ(Block().fMixing.fRanges, expected);
  EXPECT_EQ(Mix(), Alone(5));

  Block().fMixing.fRangeLayout = kRangesAsEntered;
  Changed();
  EXPECT_EQ(Block().fMixing.fRanges, expected) << "going back keeps the spread ranges";
}

TEST_F(SuperMixer, AddingModeAddsEveryRangeChildWhateverItsRange)
{
  ScriptedShader& control = Put(kControlChild, kOutputColor);
  ScriptedShader& shift = Put(kShiftChild, kOutputColor);
  Put(2, kOutputColor).color = {0.125f, 0.25f, 0.5f, 0.25f};
  Put(5, kOutputValue).value = 0.25f;
  ScriptedShader& shadingOnly = Put(9, kOutputShading);
  Put(11, kOutputColor).color = {0.5f, 0.25f, 0.125f, 0.5f};
  // Ranges below zero show that the adding mode does not look at ranges at all.
  Block().fMixing.fRanges.fill({-5, -1});
  UseMixMode("ADMD");
  Changed();
  real32 answer = -1;
  // The sum onto the caller is R 0.125 + 0.25 + 0.5 = 0.875, G 0.25 + 0.25 + 0.25 = 0.75, B 0.5 +
  // 0.25 + 0.125 = 0.875 and alpha 1 + 0.25 + 0.5 = 1.75. The value child adds only to RGB, and
  // the shading-only child is skipped.
  EXPECT_EQ(Mix(&answer), (TMCColorRGBA{0.875f, 0.75f, 0.875f, 1.75f}));
  EXPECT_EQ(answer, 1.0f);
  EXPECT_TRUE(control.Requests().empty());
  EXPECT_TRUE(shift.Requests().empty());
  EXPECT_TRUE(shadingOnly.Requests().empty());
}

TEST_F(SuperMixer, AddingModeBeforeTheParametersChangeAddsNothing)
{
  ScriptedShader& child = Put(2, kOutputColor);
  UseMixMode("ADMD");
  EXPECT_EQ(Mix(), kBlack);
  EXPECT_TRUE(child.Requests().empty());
}

TEST_F(SuperMixer, AnyOtherMixModeIsBlackAndAnswersOne)
{
  PutColourInEveryRange();
  ScriptedShader& control = PutControl(0.35f);
  UseMixMode("NONE");
  Changed();
  real32 answer = -1;
  EXPECT_EQ(Mix(&answer), kBlack);
  // An unknown mode asks no child, not even the control, yet still answers 1.
  EXPECT_EQ(answer, 1.0f);
  EXPECT_TRUE(control.Requests().empty());
}

TEST_F(SuperMixer, BypassPassesTheControlChildsColourThroughWhateverItOffers)
{
  PutColourInEveryRange();
  ScriptedShader& control = PutControl(0.35f);
  control.color = {0.1f, 0.2f, 0.3f, 0.4f};
  Block().fMixing.fBypass = true;
  Changed();
  real32 answer = -1;
  // The control's colour replaces the caller's, alpha included; the control is asked once for
  // colour and not once for a value.
  EXPECT_EQ(Mix(&answer), control.color);
  EXPECT_EQ(answer, 1.0f);
  EXPECT_EQ(control.CountOf(ScriptedShader::Call::Color), 1u);
  EXPECT_EQ(control.CountOf(ScriptedShader::Call::Value), 0u);
}

TEST_F(SuperMixer, BypassWithoutAControlChildReportsABadPointerAndCallsNothing)
{
  PutColourInEveryRange();
  Block().fMixing.fBypass = true;
  Changed();
  real32 answer = -1;
  EXPECT_EQ(Mix(&answer), kBlack);
  EXPECT_EQ(answer, 0.0f);
  // A missing control child gives exactly one debug report, a black result and an answer of 0.
  EXPECT_EQ(shell.Debug().Reports(), (std::vector<AssertionReport>{{"MCCountedPtr", 0, "Bad Pointer"}}));
  for (const auto& child : children)
    EXPECT_TRUE(child->Requests().empty());
}

TEST_F(SuperMixer, ChildrenShareTheCallersClearedFullAreaFlag)
{
  ScriptedShader& control = PutControl(0.5f);
  ScriptedShader& first = Put(6, kOutputColor);
  first.fullAreaAnswer = true;
  ScriptedShader& second = Put(7, kOutputColor);
  Changed();
  bool fullArea = false;
  // Mix starts its own flag true, and the control then sees false. The second child sees the true
  // that the first child set, and that true reaches the caller.
  Mix(nullptr, &fullArea);
  EXPECT_FALSE(control.Requests().front().fullArea) << "cleared before the children see it";
  EXPECT_TRUE(second.Requests().front().fullArea);
  EXPECT_TRUE(fullArea) << "a child may set the caller's flag";
}

TEST_F(SuperMixer, AChildRemovedFromTheBlockNoLongerContributes)
{
  ScriptedShader& child = Put(5, kOutputColor);
  child.color = ColourOf(5);
  PutControl(0.35f);
  Changed();
  EXPECT_EQ(Mix(), Alone(5));
  // The block and the mixer each hold a reference while the child is in use.
  EXPECT_EQ(child.RefCount(), 2u);

  Block().fShaders[5].Reset();
  EXPECT_EQ(Changed(), MC_S_OK);
  // Once the slot is reset, Changed drops the mixer's reference, and the child is not asked again.
  EXPECT_EQ(child.RefCount(), 1u);
  EXPECT_EQ(Mix(), kBlack);
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Color), 1u);
}

TEST_F(SuperMixer, AFailedChildQueryIsAnsweredAsOneAndTheOthersStillMix)
{
  PutColourInEveryRange();
  PutControl(0.35f);
  Block().fShaders[kShiftChild] = &NotAShader();
  // The failed query in the shift slot makes Changed return 1, yet the other children still mix as
  // before.
  EXPECT_EQ(Changed(), 1u);
  EXPECT_EQ(Mix(), Alone(5));

  Block().fShaders[kShiftChild].Reset();
  EXPECT_EQ(Changed(), MC_S_OK);
}

TEST_F(SuperMixer, DerivesTheGreyPercentOfTheColourParameter)
{
  Block().fMixing.fColorParam = {1, 1, 1, 1};
  Changed();
  EXPECT_EQ(Block().fMixing.fColorGreyPercent, 99) << "0.3 + 0.59 + 0.11 falls short of 1 in double";
  Block().fMixing.fColorParam = {0.2f, 0.4f, 0.6f, 0};
  Changed();
  // 0.3 × 0.2 + 0.59 × 0.4 + 0.11 × 0.6 = 0.362, which gives 36.
  EXPECT_EQ(Block().fMixing.fColorGreyPercent, 36);
}

TEST_F(SuperMixer, ComparesEveryFieldOfItsBlock)
{
  HostShaderObject& other = Create(kSuperMixerClassId);
  ScriptedShader& child = Put(3, kOutputColor);
  // Both blocks point slot 3 at the same child, so only the listed changes tell them apart.
  other.Parameters<TSuperMixerParameters>().fShaders[3] = &ComponentOf(child);
  auto changes = SharedBlockChanges<TSuperMixerParameters>(&ComponentOf(child));
  changes.push_back({"fMixMode", [](TSuperMixerParameters& p) { p.fMixMode = MakeFourCC("ADMD"); }});
  ExpectEveryFieldCompared(mixer, other, changes);
}
