/*
 * Drives the Coordinate_Shift shader through a scene harness. A scripted child is attached through
 * the block's shader field, and the tests check how evaluation moves the global and local points
 * before the child is asked. The offset subtracted comes either from the fixed offset on flagged
 * axes or, in object mode, from the position of a named scene element. That element is looked up
 * at each evaluation under the name taken at the latest parameter change. Further tests cover how
 * the child's shading, colour or value reaches the result, how failed lookups behave, and the
 * scene reference the shader keeps.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "shaders/Coordinate_Shift.h"
#include "tests/BlockCompare.h"
#include "tests/integration/SceneHarness.h"
#include "tests/platform/KitPrinters.h"

namespace {

using Texts = std::vector<std::string>;

// The fixture creates the shader from its class id and keeps the output record that every Shade
// call fills.
class CoordinateShiftShader : public SceneHarness
{
protected:
  CoordinateShiftShader() : shift(Create(kCoordinateShiftClassId)) {}

  TCoordinateShiftParameters& Block() { return shift.Parameters<TCoordinateShiftParameters>(); }

  // The child becomes a component of the parameter block, and ParametersChanged must accept it;
  // the returned child records every request it receives.
  ScriptedShader& Attach(uint32 outputKinds)
  {
    ScriptedShader& child = NewChild(outputKinds);
    Block().fShader = &ComponentOf(child);
    EXPECT_EQ(shift.Exchanger().ParametersChanged(), MC_S_OK);
    return child;
  }

  // Unlike Attach, the result of ParametersChanged is not checked here; the name is taken at that
  // call, not at evaluation.
  void FollowObject(const char* name)
  {
    Block().fShiftMode = MakeFourCC("OBJM");
    Block().fObjectName = name;
    shift.Exchanger().ParametersChanged();
  }

  MCErr Shade(ShadingIn& shadingIn) { return shift.Shader().EvaluateShading(out, shadingIn); }

  // The global point the child saw at its latest evaluation.
  static TVector3 PointSeenBy(const ScriptedShader& child) { return child.Requests().back().shadingIn.fGlobalPoint; }

  HostShaderObject& shift;
  ShadingOut out;
};

// A result the child fills wholly differently from a fresh one.
ShadingOut MarkedShading()
{
  // The colour, a scalar and a nested count all differ from a default record, so a test can tell
  // whether any of them was written.
  ShadingOut marked;
  marked.fColor = {0.1f, 0.2f, 0.3f, 0.4f};
  marked.fScalar1 = 7;
  marked.fPartA.fCountA = 9;
  return marked;
}

} // namespace

TEST_F(CoordinateShiftShader, StartsWithItsDefaults)
{
  const TCoordinateShiftParameters& block = Block();
  // The default mode is not object mode; with a zero offset and every global flag set, it moves
  // nothing.
  EXPECT_EQ(block.fShiftMode, 0x4F46464Du);
  EXPECT_EQ(block.fObjectName, "");
  EXPECT_EQ(block.fFixedOffset, (TVector3{0, 0, 0}));
  EXPECT_EQ(block.fShiftGlobal, (std::array{true, true, true}));
  EXPECT_EQ(block.fShiftLocal, (std::array{false, false, false}));
  EXPECT_FALSE(block.fShader);
}

TEST_F(CoordinateShiftShader, TheDefaultBlockPassesTheChildsShadingThroughUnmoved)
{
  ScriptedShader& child = Attach(kOutputShading);
  child.shading = MarkedShading();
  ShadingIn shadingIn = PointOnShaded({5, 6, 7});
  shadingIn.fLocalPoint = {1, 2, 3};
  // With a child answering shading, the call returns 1 and copies the child's whole record.
  EXPECT_EQ(Shade(shadingIn), 1u);
  EXPECT_EQ(out, child.shading);
  EXPECT_EQ(PointSeenBy(child), (TVector3{5, 6, 7}));
  EXPECT_EQ(shadingIn.fResultMask, 0u) << "the result mask is not touched";
}

TEST_F(CoordinateShiftShader, ShiftsTheFlaggedAxesAndLeavesTheCallerShifted)
{
  ScriptedShader& child = Attach(kOutputShading);
  Block().fFixedOffset = {1, 2, 3};
  Block().fShiftGlobal = {true, false, true};
  ShadingIn shadingIn = PointOnShaded({5, 5, 5});
  shadingIn.fLocalPoint = {5, 5, 5};

  Shade(shadingIn);
  // (5, 5, 5) minus (1, 2, 3) on x and z only gives (4, 5, 2); the local point has no flags set
  // and stays.
  EXPECT_EQ(PointSeenBy(child), (TVector3{4, 5, 2}));
  EXPECT_EQ(child.Requests().back().shadingIn.fLocalPoint, (TVector3{5, 5, 5}));
  EXPECT_EQ(shadingIn.fGlobalPoint, (TVector3{4, 5, 2})) << "nothing restores the caller's record";

  Shade(shadingIn);
  // The shift is written into the caller's record, so the second call starts from (4, 5, 2) and
  // subtracts again, giving (3, 5, −1).
  EXPECT_EQ(PointSeenBy(child), (TVector3{3, 5, -1})) << "a second call shifts again";
}

TEST_F(CoordinateShiftShader, ShiftsBothPointsByTheSameOffset)
{
  ScriptedShader& child = Attach(kOutputShading);
  Block().fFixedOffset = {1, 2, 3};
  Block().fShiftLocal = {true, true, true};
  ShadingIn shadingIn = PointOnShaded({5, 5, 5});
  shadingIn.fLocalPoint = {0, 0, 0};
  Shade(shadingIn);
  // Global (5, 5, 5) − (1, 2, 3) = (4, 3, 2) and local (0, 0, 0) − (1, 2, 3) = (−1, −2, −3).
  EXPECT_EQ(PointSeenBy(child), (TVector3{4, 3, 2}));
  EXPECT_EQ(child.Requests().back().shadingIn.fLocalPoint, (TVector3{-1, -2, -3}));
}

TEST_F(CoordinateShiftShader, WithoutAChildShiftsThePointsAndAnswersZeroWritingNothing)
{
  Block().fFixedOffset = {1, 2, 3};
  out = MarkedShading();
  ShadingIn shadingIn = PointOnShaded({5, 5, 5});
  // With no child, the points still move, but the call returns 0 and leaves `out` as it was.
  EXPECT_EQ(Shade(shadingIn), 0u);
  EXPECT_EQ(out, MarkedShading());
  EXPECT_EQ(shadingIn.fGlobalPoint, (TVector3{4, 3, 2}));
}

TEST_F(CoordinateShiftShader, AChildOfferingShadingAndColourIsAskedForShadingOnly)
{
  ScriptedShader& child = Attach(kOutputShading | kOutputColor);
  child.shading = MarkedShading();
  ShadingIn shadingIn = PointOnShaded({0, 0, 0});
  Shade(shadingIn);
  // Shading is preferred when the child offers it, so the colour path is never taken.
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Shading), 1u);
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Color), 0u);
  EXPECT_EQ(out, MarkedShading());
}

TEST_F(CoordinateShiftShader, AColourOrValueChildWritesOnlyTheResultsColour)
{
  out = MarkedShading();
  ScriptedShader& colourChild = Attach(kOutputColor | kOutputValue);
  colourChild.color = {0.9f, 0.8f, 0.7f, 0.6f};
  colourChild.fullAreaAnswer = true;
  ShadingIn shadingIn = PointOnShaded({0, 0, 0});
  // Colour is chosen over value when both are offered, so the value call count stays 0.
  EXPECT_EQ(Shade(shadingIn), 1u);
  ShadingOut expected = MarkedShading();
  expected.fColor = {0.9f, 0.8f, 0.7f, 0.6f};
  EXPECT_EQ(out, expected) << "the colour is copied with its alpha";
  EXPECT_EQ(colourChild.CountOf(ScriptedShader::Call::Value), 0u);

  // Attaching a second child replaces the first in the block.
  ScriptedShader& valueChild = Attach(kOutputValue);
  valueChild.value = 0.25f;
  out = MarkedShading();
  Shade(shadingIn);
  // 0.25 goes into red, green and blue; the alpha of 0.4 is the marked record's own.
  expected.fColor = {0.25f, 0.25f, 0.25f, 0.4f};
  EXPECT_EQ(out, expected) << "the value fills red, green and blue; alpha stays";
  EXPECT_FALSE(valueChild.Requests().back().fullArea)
    << "a fullArea the previous child set is not handed on";
  EXPECT_EQ(shadingIn.fResultMask, 0u);
}

TEST_F(CoordinateShiftShader, AChildOfferingNoneOfTheThreeIsNotAskedButAnswersOne)
{
  ScriptedShader& child = Attach(kOutputVector);
  out = MarkedShading();
  ShadingIn shadingIn = PointOnShaded({0, 0, 0});
  // A child offering only a vector is never called, yet the shader still answers 1 and writes
  // nothing.
  EXPECT_EQ(Shade(shadingIn), 1u);
  EXPECT_EQ(out, MarkedShading());
  EXPECT_TRUE(child.Requests().empty());
}

TEST_F(CoordinateShiftShader, AnyModeOtherThanObjectShiftsByTheOffset)
{
  ScriptedShader& child = Attach(kOutputShading);
  scene.Add("Ball").At({10, 0, 0});
  Block().fObjectName = "Ball";
  Block().fFixedOffset = {1, 1, 1};
  // The mode code is compared exactly, so the lower-case code is not object mode and the fixed
  // offset applies: (12, 1, 1) − (1, 1, 1) = (11, 0, 0), with the ball ignored.
  Block().fShiftMode = MakeFourCC("objm");
  shift.Exchanger().ParametersChanged();
  ShadingIn shadingIn = PointOnShaded({12, 1, 1});
  Shade(shadingIn);
  EXPECT_EQ(PointSeenBy(child), (TVector3{11, 0, 0}));
}

TEST_F(CoordinateShiftShader, InObjectModeShiftsByTheNamedElementsPosition)
{
  ScriptedShader& child = Attach(kOutputShading);
  SceneElement& ball = scene.Add("Ball").At({10, 0, 0});
  FollowObject("Ball");
  ShadingIn shadingIn = PointOnShaded({12, 1, 1});
  Shade(shadingIn);
  // (12, 1, 1) minus the ball's position (10, 0, 0) gives (2, 1, 1).
  EXPECT_EQ(PointSeenBy(child), (TVector3{2, 1, 1}));

  // Moving the ball between evaluations changes the next shift: (12, 1, 1) − (0, 5, 0) = (12, −4,
  // 1).
  ball.At({0, 5, 0});
  shadingIn = PointOnShaded({12, 1, 1});
  Shade(shadingIn);
  EXPECT_EQ(PointSeenBy(child), (TVector3{12, -4, 1})) << "every evaluation looks the element up again";
  EXPECT_TRUE(NewAssertions("Coordinate_Shift").empty());
}

TEST_F(CoordinateShiftShader, ANewNameTakesEffectAtTheNextParameterChange)
{
  ScriptedShader& child = Attach(kOutputShading);
  scene.Add("Ball").At({10, 0, 0});
  scene.Add("Cube").At({0, 0, 10});
  FollowObject("Ball");
  // The block now names Cube, but until ParametersChanged the shader keeps following Ball: (0, 0,
  // 0) − (10, 0, 0) = (−10, 0, 0).
  Block().fObjectName = "Cube";
  ShadingIn shadingIn = PointOnShaded({0, 0, 0});
  Shade(shadingIn);
  EXPECT_EQ(PointSeenBy(child), (TVector3{-10, 0, 0}));

  shift.Exchanger().ParametersChanged();
  shadingIn = PointOnShaded({0, 0, 0});
  Shade(shadingIn);
  EXPECT_EQ(PointSeenBy(child), (TVector3{0, 0, -10}));
}

TEST_F(CoordinateShiftShader, AFailedLookupReportsAndKeepsThePreviousShift)
{
  ScriptedShader& child = Attach(kOutputShading);
  FollowObject("Ball");
  ShadingIn shadingIn = PointOnShaded({12, 1, 1});
  Shade(shadingIn);
  // No element named Ball exists yet, so the lookup is reported once under the shader's name and
  // the shift stays zero.
  EXPECT_EQ(NewAssertions("Coordinate_Shift"), Texts{"objecttree"});
  EXPECT_EQ(PointSeenBy(child), (TVector3{12, 1, 1})) << "before any lookup succeeds the shift is zero";

  SceneElement& ball = scene.Add("Ball").At({10, 0, 0});
  shadingIn = PointOnShaded({12, 1, 1});
  // This evaluation finds Ball at (10, 0, 0) and keeps that as the shift; the move that follows is
  // never seen, because the next lookup is for Cube.
  Shade(shadingIn);
  ball.At({0, 20, 0});

  Block().fObjectName = "Cube";
  shift.Exchanger().ParametersChanged();
  shadingIn = PointOnShaded({12, 1, 1});
  Shade(shadingIn);
  EXPECT_EQ(NewAssertions("Coordinate_Shift"), Texts{"objecttree"});
  // Cube doesn't exist, so the failure is reported and the last shift found, (10, 0, 0), still
  // applies; the result is (2, 1, 1), not a zero shift and not the ball's new place.
  EXPECT_EQ(PointSeenBy(child), (TVector3{2, 1, 1}));
}

TEST_F(CoordinateShiftShader, WithoutAnInstanceGoesOnWithTheSceneItHolds)
{
  ScriptedShader& child = Attach(kOutputShading);
  SceneElement& ball = scene.Add("Ball").At({10, 0, 0});
  FollowObject("Ball");
  // A default ShadingIn carries no instance, so the shader cannot reach a scene; it reports both
  // the missing instance and the missing scene, and it shifts by zero.
  ShadingIn shadingIn;
  shadingIn.fGlobalPoint = {12, 1, 1};
  Shade(shadingIn);
  EXPECT_EQ(NewAssertions("Coordinate_Shift"), (Texts{"shadingIn.fInstance", "scene"}));
  EXPECT_EQ(LastAssertionLines(), (std::vector<uint32>{60, 60}));
  EXPECT_EQ(PointSeenBy(child), (TVector3{12, 1, 1}));

  shadingIn = PointOnShaded({12, 1, 1});
  // With an instance, the scene is reached; the ball is then moved to (0, 0, 4).
  Shade(shadingIn);
  ball.At({0, 0, 4});
  shadingIn.fInstance = nullptr;
  shadingIn.fGlobalPoint = {12, 1, 1};
  // Without an instance, only the instance is reported; the ball is still found through the scene
  // of the earlier evaluation, and (12, 1, 1) − (0, 0, 4) = (12, 1, −3).
  Shade(shadingIn);
  EXPECT_EQ(NewAssertions("Coordinate_Shift"), Texts{"shadingIn.fInstance"});
  EXPECT_EQ(PointSeenBy(child), (TVector3{12, 1, -3})) << "the scene of an earlier evaluation is used";

  SceneElement& hidden = scene.Add("Hidden").RefusingTreeElement();
  shadingIn.fInstance = hidden.AsInstance();
  shadingIn.fGlobalPoint = {12, 1, 1};
  // An element that refuses its tree element brings no report, and the previous shift, (12, 1,
  // −3), applies again.
  Shade(shadingIn);
  EXPECT_TRUE(NewAssertions("Coordinate_Shift").empty()) << "a refused query is not reported";
  EXPECT_EQ(PointSeenBy(child), (TVector3{12, 1, -3}));
}

TEST_F(CoordinateShiftShader, LetsGoOfTheSceneWhenDestroyed)
{
  Attach(kOutputShading);
  scene.Add("Ball").At({10, 0, 0});
  FollowObject("Ball");
  ShadingIn shadingIn = PointOnShaded({0, 0, 0});
  Shade(shadingIn);
  // Following an object makes the shader hold references into the scene; destroying every shader
  // must drop them all.
  EXPECT_GT(scene.ReferencesHeld(), 0u);
  shaders.clear();
  EXPECT_EQ(scene.ReferencesHeld(), 0u);
}

TEST_F(CoordinateShiftShader, ComparesEveryFieldOfTheBlock)
{
  // The child is made but not attached, so both blocks can point at the same component.
  ScriptedShader& child = NewChild(kOutputShading);
  HostShaderObject& other = Create(kCoordinateShiftClassId);
  TCoordinateShiftParameters& theirs = other.Parameters<TCoordinateShiftParameters>();
  // Both blocks start from the same values, so each entry below changes one field and the
  // comparison must notice that field alone; fShiftMode is set to the object code, which differs
  // from its default.
  const auto prepare = [&](TCoordinateShiftParameters& block) {
    block = TCoordinateShiftParameters{};
    block.fObjectName = "Ball";
    block.fFixedOffset = {1, 2, 3};
    block.fShader = &ComponentOf(child);
  };
  prepare(Block());
  prepare(theirs);

  using Parameters = TCoordinateShiftParameters;
  ExpectEveryFieldCompared<Parameters>(
    shift, other,
    {
      {"fObjectName", [](Parameters& b) { b.fObjectName = "Ball2"; }},
      {"fFixedOffset", [](Parameters& b) { b.fFixedOffset.z = 3.5f; }},
      {"fShiftGlobal", [](Parameters& b) { b.fShiftGlobal[2] = false; }},
      {"fShiftLocal", [](Parameters& b) { b.fShiftLocal[0] = true; }},
      {"fShiftMode", [](Parameters& b) { b.fShiftMode = MakeFourCC("OBJM"); }},
      {"fShader", [](Parameters& b) { b.fShader.Reset(); }},
    });
}
