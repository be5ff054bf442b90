/*
 * Tests the proximity shader against a reference scene. Its value falls from 1 at a named scene
 * element to 0 at the range. The fixture names the element and calls ParametersChanged, since a
 * name written without that call is not used. Axes, offset and amplitude written later take effect
 * at the next evaluation without that call. Value checks that every call clears the full-area flag
 * and, unless the caller takes the answer, answers 1. Further tests cover the band, the reference
 * point, prefix lookup through the scene tree, reported lookup failures, the modulating child and
 * overflow.
 */
#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "shaders/Proximity.h"
#include "tests/BlockCompare.h"
#include "tests/integration/SceneHarness.h"
#include "tests/platform/KitPrinters.h"

namespace {

using Texts = std::vector<std::string>;

class ProximityShader : public SceneHarness
{
protected:
  ProximityShader() : proximity(Create(kProximityClassId)) {}

  TProximityParameters& Block() { return proximity.Parameters<TProximityParameters>(); }

  // Passing `exact` false switches lookup to prefix matching over the scene tree.
  void Look(std::string_view name, bool exact = true)
  {
    Block().fObjectName = name;
    Block().fExactName = exact;
    Changed();
  }
  void Changed() { EXPECT_EQ(proximity.Exchanger().ParametersChanged(), MC_S_OK); }

  // The value at `shadingIn`, and the call's answer in `answer`.
  real32 Value(ShadingIn shadingIn, real32* answer = nullptr)
  {
    // Seeded with -1 and true so a call that leaves either untouched is caught.
    real32 value = -1;
    bool fullArea = true;
    const real32 answered = proximity.Shader().EvaluateValue(value, fullArea, shadingIn);
    EXPECT_FALSE(fullArea);
    // Callers that pass `answer` check it themselves; all others require an answer of 1.
    if (answer != nullptr)
      *answer = answered;
    else
      EXPECT_EQ(answered, 1.0f);
    return value;
  }
  real32 ValueAtOrigin() { return Value(PointOnShaded({0, 0, 0})); }

  // Installs a child and turns modulation on; the child's reading then shifts the measured
  // distance.
  ScriptedShader& Modulator(uint32 kinds)
  {
    ScriptedShader& child = NewChild(kinds);
    Block().fShader = &ComponentOf(child);
    Block().fModulate = true;
    Changed();
    return child;
  }

  HostShaderObject& proximity;
};

} // namespace

TEST_F(ProximityShader, StartsWithItsDefaults)
{
  // A freshly constructed block, apart from any host object; range 10 is what the worked values
  // below divide by.
  const TProximityParameters defaults;
  EXPECT_EQ(defaults.fObjectName, "");
  EXPECT_FALSE(defaults.fModulate);
  EXPECT_EQ(defaults.fAmplitude, 1);
  EXPECT_EQ(defaults.fReferencePoint, 0x4F707431u);
  EXPECT_TRUE(defaults.fUseX && defaults.fUseY && defaults.fUseZ && defaults.fExactName);
  EXPECT_EQ(defaults.fRange, 10.0f);
  EXPECT_EQ(defaults.fBand, 0.0f);
  EXPECT_EQ(defaults.fDistanceOffset, 0.0f);
  EXPECT_FALSE(defaults.fShader);
}

TEST_F(ProximityShader, WithoutANameNothingIsMeasuredAndTheAnswerIsZero)
{
  // With no name, the child is never asked, nothing is reported, and both value and answer are 0.
  ScriptedShader& child = Modulator(kOutputValue);
  real32 answer = -1;
  EXPECT_EQ(Value(PointOnShaded({0, 0, 0}), &answer), 0.0f);
  EXPECT_EQ(answer, 0.0f);
  EXPECT_TRUE(child.Requests().empty());
  EXPECT_TRUE(shell.Debug().Reports().empty());

  // Written without ParametersChanged, so the shader still has no name.
  Block().fObjectName = "Shaded";
  EXPECT_EQ(Value(PointOnShaded({0, 0, 0}), &answer), 0.0f) << "the name counts from the next change";
  EXPECT_EQ(answer, 0.0f);
}

TEST_F(ProximityShader, FallsLinearlyOverTheRange)
{
  // Distance 5 over range 10 gives 1 - 5 / 10 = 0.5; without Y only the 3 along X counts, giving
  // 0.7.
  scene.Add("Ball").At({3, 4, 0});
  Look("Ball");
  EXPECT_EQ(ValueAtOrigin(), 0.5f);
  Block().fUseY = false;
  EXPECT_FLOAT_EQ(ValueAtOrigin(), 0.7f) << "without Y only the X difference counts";
  Block().fUseX = Block().fUseZ = false;
  EXPECT_EQ(ValueAtOrigin(), 1.0f) << "no axis: the distance is 0";
  Block().fUseX = Block().fUseY = Block().fUseZ = true;

  // The value holds to 0..1: it is 0 at and beyond the range, and with offset 7 exceeding the
  // distance 5 it holds at 1.
  EXPECT_EQ(Value(PointOnShaded({3, 4, 0})), 1.0f) << "at the element";
  EXPECT_EQ(Value(PointOnShaded({3, 14, 0})), 0.0f) << "at the range exactly";
  EXPECT_EQ(Value(PointOnShaded({3, 14.5f, 0})), 0.0f) << "beyond it";
  Block().fDistanceOffset = 7;
  EXPECT_EQ(ValueAtOrigin(), 1.0f) << "an offset beyond the distance clamps to 1";
}

TEST_F(ProximityShader, ABandKeepsFullProximityUntilItsStart)
{
  scene.Add("Ball").At({0, 0, 0});
  Block().fBand = 4;
  Look("Ball");
  // Band 4 over range 10: full value up to distance 6, then (10 - d) / 4, so 7 gives 0.75 and 9
  // gives 0.25.
  const struct
  {
    real32 distance;
    real32 value;
  } cases[] = {{0, 1}, {5.9f, 1}, {6, 1}, {7, 0.75f}, {9, 0.25f}, {10, 0}, {11, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Value(PointOnShaded({c.distance, 0, 0})), c.value) << "at " << c.distance;
}

TEST_F(ProximityShader, TheReferencePointIsTheShadingPointTheHotPointOrThePosition)
{
  scene.Add("Ball").At({10, 0, 0});
  // The shaded object sits at 2 with hot point 1, scaled by 3 and by (2, 1, 1).
  shaded.At({2, 0, 0}).WithHotPoint({1, 0, 0}).Scaled(3, {2, 1, 1});
  Look("Ball");
  const ShadingIn atOrigin = PointOnShaded({0, 0, 0});
  // The default reference point measures from the shading point itself, the origin, which is 10
  // from the ball, so the value is 0.
  EXPECT_EQ(Value(atOrigin), 0.0f);
  Block().fReferencePoint = MakeFourCC("Opt3");
  EXPECT_FLOAT_EQ(Value(atOrigin), 0.8f) << "the hot point 1 × 2 × 3 + 2 = 8 is 2 away";
  Block().fReferencePoint = MakeFourCC("Opt2");
  EXPECT_FLOAT_EQ(Value(atOrigin), 0.2f) << "the position 2 is 8 away";
}

TEST_F(ProximityShader, PrefixModeTakesTheNearestElementWhoseNameBeginsWithTheText)
{
  // Candidates are "Ball" at 8, "Ball 2" inside a group, "ball 3" differing in case and the
  // too-short "Bal"; the expected 0.4 is distance 6 to "Ball 2".
  scene.Add("Ball").At({8, 0, 0});
  SceneElement& group = scene.Add("Group").At({50, 0, 0});
  scene.Add("Ball 2", &group).At({6, 0, 0});
  scene.Add("ball 3").At({1, 0, 0});
  scene.Add("Bal").At({0, 0, 0});
  Look("Ball", false);
  EXPECT_FLOAT_EQ(ValueAtOrigin(), 0.4f) << "\"Ball 2\" is nearer than \"Ball\"; \"ball 3\" and \"Bal\" do not match";

  Look("Ball 2", false);
  EXPECT_FLOAT_EQ(ValueAtOrigin(), 0.4f) << "a name equal to the text matches";
  Look("Ball 2 and more", false);
  EXPECT_EQ(ValueAtOrigin(), 0.0f) << "a shorter name never matches";
  // Moving the root to 5 gives 0.5, so the top group is itself a candidate.
  Look("Wor", false);
  scene.Root()->At({5, 0, 0});
  EXPECT_EQ(ValueAtOrigin(), 0.5f) << "the top group itself is tested";
  Look("Nothing", false);
  EXPECT_EQ(ValueAtOrigin(), 0.0f) << "no match is far away";
  // Prefix mode does no name lookups, reports nothing and leaves no scene references held.
  EXPECT_EQ(scene.LookupsByName(), 0) << "prefix mode walks the tree instead";
  EXPECT_TRUE(shell.Debug().Reports().empty());
  EXPECT_EQ(scene.ReferencesHeld(), 0u);
}

TEST_F(ProximityShader, APrefixWalkNeedsATopGroupThatIsATreeElement)
{
  scene.Add("Ball").At({0, 0, 0});
  Look("Ball", false);
  EXPECT_EQ(ValueAtOrigin(), 1.0f);
  // If the root refuses to act as a tree element, the walk visits nothing, answers 0 and reports
  // nothing.
  scene.Root()->RefusingTreeElement();
  EXPECT_EQ(ValueAtOrigin(), 0.0f) << "nothing is visited";
  EXPECT_TRUE(shell.Debug().Reports().empty());

  // A scene without a root group gives the walk nowhere to start: the value is 0 and no references
  // stay held.
  ReferenceScene bare(ReferenceScene::RootGroup::Absent);
  SceneElement& onBare = bare.Add("Ball");
  ShadingIn shadingIn = PointOnShaded({0, 0, 0});
  shadingIn.fInstance = onBare.AsInstance();
  EXPECT_EQ(Value(shadingIn), 0.0f);
  EXPECT_EQ(bare.ReferencesHeld(), 0u);
}

TEST_F(ProximityShader, AFailedLookupIsReportedAndIsNotProximity)
{
  // An exact name that is not found gives 0, as if far away rather than at distance 0, with one
  // report.
  Look("Missing");
  EXPECT_EQ(ValueAtOrigin(), 0.0f) << "not found: far away, not at distance 0";
  EXPECT_EQ(NewAssertions("Proximity"), (Texts{"objecttree"}));
  EXPECT_EQ(LastAssertionLines(), (std::vector<uint32>{67}));

  Look("Shaded");
  // An instance refusing to act as a tree element gives a "scene" report in exact and in prefix
  // mode, each from its own place.
  SceneElement& hidden = scene.Add("Hidden").RefusingTreeElement();
  ShadingIn refused = PointOnShaded({0, 0, 0});
  refused.fInstance = hidden.AsInstance();
  EXPECT_EQ(Value(refused), 0.0f);
  EXPECT_EQ(NewAssertions("Proximity"), (Texts{"scene"}));
  EXPECT_EQ(LastAssertionLines(), (std::vector<uint32>{65}));
  Look("Shaded", false);
  EXPECT_EQ(Value(refused), 0.0f);
  EXPECT_EQ(NewAssertions("Proximity"), (Texts{"scene"}));
  EXPECT_EQ(LastAssertionLines(), (std::vector<uint32>{76}));

  // Without an instance the answer is 0 and this one report is the only one made.
  ShadingIn noInstance = PointOnShaded({0, 0, 0});
  noInstance.fInstance = nullptr;
  real32 answer = -1;
  EXPECT_EQ(Value(noInstance, &answer), 0.0f);
  EXPECT_EQ(answer, 0.0f);
  EXPECT_EQ(NewAssertions("Proximity"), (Texts{"shadingIn.fInstance"})) << "and no \"scene\" after it";
  EXPECT_EQ(LastAssertionLines(), (std::vector<uint32>{45}));
}

TEST_F(ProximityShader, TheChildShiftsTheDistanceByAmplitudeOverRange)
{
  scene.Add("Ball").At({5, 0, 0});
  Look("Ball");
  ScriptedShader& child = Modulator(kOutputValue);
  Block().fAmplitude = 20;
  // d = 5 + 20 × c / 10.
  const struct
  {
    real32 childValue;
    real32 value;
  } steps[] = {{1, 0.3f}, {0.4f, 0.42f}, {1.5f, 0.42f}, {0, 0.5f}, {2, 0.5f}};
  for (const auto& step : steps)
  {
    child.value = step.childValue;
    EXPECT_FLOAT_EQ(ValueAtOrigin(), step.value) << "child " << step.childValue;
  }
  // The child is asked once per step, and never with the full-area flag set.
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Value), 5u);
  EXPECT_FALSE(child.Requests().front().fullArea) << "the flag is cleared before the child sees it";
}

TEST_F(ProximityShader, AChildOfferingColourOrOnlyFullShadingIsReadThroughItsColour)
{
  scene.Add("Ball").At({5, 0, 0});
  Look("Ball");
  // A shading-only child and a colour-and-value child are both read by colour alone, never by
  // value.
  for (const uint32 kinds : {kOutputShading, kOutputColor | kOutputValue})
  {
    ScriptedShader& child = Modulator(kinds);
    // Amplitude 10 over range 10: red's luminance 0.3 shifts distance 5 to 5.3, giving 0.47.
    Block().fAmplitude = 10;
    child.color = {1, 0, 0, 1};
    EXPECT_FLOAT_EQ(ValueAtOrigin(), 0.47f) << "luminance 0.3 shifts by 0.3, kinds " << kinds;
    EXPECT_EQ(child.CountOf(ScriptedShader::Call::Color), 1u);
    EXPECT_EQ(child.CountOf(ScriptedShader::Call::Value), 0u);
  }
  // A vector-only child gives shift 0, leaving 0.5.
  Modulator(kOutputVector);
  EXPECT_EQ(ValueAtOrigin(), 0.5f) << "a child of no readable kind gives 0";
}

TEST_F(ProximityShader, AZeroRangeHasNoDivisionByZero)
{
  scene.Add("Ball").At({0, 0, 0});
  // Range 0 gives 1 exactly at the element and 0 at any distance, and the child's shift is skipped
  // rather than divided by the range.
  Block().fRange = 0;
  Look("Ball");
  EXPECT_EQ(ValueAtOrigin(), 1.0f) << "at the element: the limit";
  EXPECT_EQ(Value(PointOnShaded({0.5f, 0, 0})), 0.0f);
  ScriptedShader& child = Modulator(kOutputValue);
  child.value = 1;
  EXPECT_EQ(ValueAtOrigin(), 1.0f) << "no shift without a range";
  // Negative range with modulation off: distance 0 already exceeds -10, so the value is 0.
  Block().fRange = -10;
  Block().fModulate = false;
  Changed();
  EXPECT_EQ(ValueAtOrigin(), 0.0f) << "a negative range keeps its result: 0 > −10";
}

TEST_F(ProximityShader, OverflowedDistancesGiveNoNaN)
{
  // Every input is finite; only the difference of the positions and the quotient of amplitude over
  // range overflow, and the result must still be 0.
  scene.Add("Ball").At({3e38f, 0, 0});
  Look("Ball");
  ScriptedShader& child = Modulator(kOutputValue);
  child.value = 1;
  Block().fAmplitude = -5;
  Block().fRange = 1e-38f;
  Changed();
  // An infinite distance shifted by an infinite negative shift.
  EXPECT_EQ(Value(PointOnShaded({-3e38f, 0, 0})), 0.0f);
}

TEST_F(ProximityShader, ComparesEveryBlockField)
{
  // Each listed change to a single field of the other block must make the two blocks compare
  // unequal.
  HostShaderObject& other = Create(kProximityClassId);
  IHostParameterComponent* const child = &ComponentOf(NewChild(kOutputValue));
  using Parameters = TProximityParameters;
  ExpectEveryFieldCompared<Parameters>(proximity, other,
                                       {
                                         {"fShader", [child](Parameters& p) { p.fShader = child; }},
                                         {"fObjectName", [](Parameters& p) { p.fObjectName = "x"; }},
                                         {"fModulate", [](Parameters& p) { p.fModulate = true; }},
                                         {"fAmplitude", [](Parameters& p) { p.fAmplitude = 2; }},
                                         {"fReferencePoint", [](Parameters& p) { p.fReferencePoint = 0; }},
                                         {"fUseX", [](Parameters& p) { p.fUseX = false; }},
                                         {"fUseY", [](Parameters& p) { p.fUseY = false; }},
                                         {"fUseZ", [](Parameters& p) { p.fUseZ = false; }},
                                         {"fRange", [](Parameters& p) { p.fRange = 11; }},
                                         {"fBand", [](Parameters& p) { p.fBand = 1; }},
                                         {"fDistanceOffset", [](Parameters& p) { p.fDistanceOffset = 1; }},
                                         {"fExactName", [](Parameters& p) { p.fExactName = false; }},
                                       });
}
