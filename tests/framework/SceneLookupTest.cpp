/*
 * Tests the scene lookup helpers against a ReferenceScene holding a ball. They cover resolving the
 * shaded instance to its tree element and scene, finding by name, placing the hot point, and
 * choosing a reference point by option code. The fixture routes assertion reports into `debug`.
 * Each test then checks which reports were made and that each carries the caller's TAssertionSite.
 */
#include <gtest/gtest.h>

#include "framework/SceneLookup.h"
#include "framework/ShadingIn.h"
#include "host/core/ReferenceScene.h"
#include "platform/kit/TMCFixedString.h"
#include "tests/framework/DebugUtilitiesFixture.h"
#include "tests/platform/KitPrinters.h"

namespace {

// The sites of two callers; each report must name its caller's own.
constexpr TAssertionSite kProbeSite{"Probe", 42};
// Two distinct sites let one test tell which caller each report came from.
constexpr TAssertionSite kOtherSite{"Other", 7};

// The base is built before the members below and torn down after them. This keeps the host debug
// and memory references set for as long as the scenes exist.
class SceneLookup : public DebugUtilitiesFixture
{
protected:
  // Each test starts with the ball as the instance being shaded.
  SceneLookup() { shadingIn.fInstance = ball.AsInstance(); }

  ReferenceScene scene;
  // A second scene lets a failing lookup show whether heldScene was left as it was.
  ReferenceScene otherScene;
  // Every coordinate of the hot point and every scale differs, so that each
  // axis shows which scale it took: (2, 6, 10) in all.
  SceneElement& ball = scene.Add("Ball").At({1, 2, 3}).WithHotPoint({0.5f, 1, -1}).Scaled(2, {1, 3, 5});
  ShadingIn shadingIn;
  // The counted output references ResolveShadedElement fills.
  TMCCountedPtr<IHostTreeElement> element;
  TMCCountedPtr<I3DShScene> heldScene;
};

} // namespace

TEST_F(SceneLookup, ResolvesTheShadedElementAndItsScene)
{
  EXPECT_TRUE(ResolveShadedElement(shadingIn, element, heldScene, kProbeSite));
  EXPECT_EQ(element.Get(), &ball);
  EXPECT_EQ(heldScene.Get(), &scene);
  EXPECT_TRUE(debug.Reports().empty());
}

TEST_F(SceneLookup, WithoutAnInstanceReportsItAtTheCallersLineAndChangesNothing)
{
  // Both outputs are filled beforehand, so the test can see that a failure leaves them unchanged.
  heldScene = &otherScene;
  element = &ball;
  shadingIn.fInstance = nullptr;
  EXPECT_FALSE(ResolveShadedElement(shadingIn, element, heldScene, kProbeSite));
  // The report carries the caller's source and line, and the text of the check that failed.
  EXPECT_EQ(debug.Reports(), (std::vector<AssertionReport>{{"Probe", 42, "shadingIn.fInstance"}}));
  EXPECT_EQ(element.Get(), &ball) << "a class keeping the last element keeps it";
  EXPECT_EQ(heldScene.Get(), &otherScene);
}

TEST_F(SceneLookup, ARefusedQueryEmptiesTheElementButKeepsTheLastScene)
{
  element = &ball;
  heldScene = &otherScene;
  SceneElement hidden("Hidden", &scene);
  // This instance refuses the tree-element query. The element is emptied, but heldScene keeps
  // otherScene and nothing is reported.
  hidden.RefusingTreeElement();
  shadingIn.fInstance = hidden.AsInstance();
  EXPECT_FALSE(ResolveShadedElement(shadingIn, element, heldScene, kProbeSite));
  EXPECT_FALSE(element);
  EXPECT_EQ(heldScene.Get(), &otherScene);
  EXPECT_TRUE(debug.Reports().empty()) << "a refused query is not reported";
}

TEST_F(SceneLookup, AnElementOutsideAnySceneLeavesNoScene)
{
  heldScene = &otherScene;
  SceneElement loose("Loose");
  shadingIn.fInstance = loose.AsInstance();
  // The element resolves, so the call succeeds, but heldScene is cleared. Across this call and
  // HasScene, exactly one "scene" report appears.
  EXPECT_TRUE(ResolveShadedElement(shadingIn, element, heldScene, kProbeSite));
  EXPECT_FALSE(heldScene);
  EXPECT_FALSE(HasScene(heldScene, kProbeSite));
  EXPECT_EQ(debug.Reports(), (std::vector<AssertionReport>{{"Probe", 42, "scene"}}));
  // This releases the counted reference to loose before that local is destroyed, since the
  // fixture's element outlives it.
  element.Reset();
}

TEST_F(SceneLookup, FindingByNameReportsTheCallersOwnText)
{
  TMCFixedString255 name;
  name = "Ball";
  EXPECT_EQ(FindElementByName(scene, name, "objecttree", kProbeSite).Get(), &ball);
  name = "Cube";
  EXPECT_FALSE(FindElementByName(scene, name, "objecttree", kProbeSite));
  EXPECT_FALSE(FindElementByName(scene, name, "temp_tree", kOtherSite));
  // Only the two misses report; finding "Ball" adds none.
  ASSERT_EQ(debug.Reports().size(), 2u);
  EXPECT_EQ(debug.Reports()[0].text, "objecttree");
  EXPECT_EQ(debug.Reports()[1].text, "temp_tree");
  EXPECT_EQ(debug.Reports()[1].source, "Other");
  EXPECT_EQ(debug.Reports()[1].line, 7u);
}

TEST_F(SceneLookup, TheHotPointIsScaledPerAxisAndUniformlyAndPlacedAtThePosition)
{
  const TElementPlace place = PlaceOfElement(ball);
  EXPECT_EQ(place.position, (TVector3{1, 2, 3}));
  // The hot point (0.5, 1, −1), scaled per axis by (1, 3, 5) and uniformly by 2, gives (1, 6,
  // −10). Adding the position (1, 2, 3) gives (2, 8, −7).
  EXPECT_EQ(place.hotPoint, (TVector3{2, 8, -7}));
  EXPECT_EQ(ElementPosition(ball), (TVector3{1, 2, 3}));
}

TEST_F(SceneLookup, TheReferencePointFollowsTheBlocksCode)
{
  shadingIn.fGlobalPoint = {7, 8, 9};
  const TElementPlace place{{1, 2, 3}, {4, 5, 6}};
  // Opt1 takes the shaded global point, Opt3 the hot point, and Opt2 and code 0 the element's
  // position.
  EXPECT_EQ(ReferencePoint(MakeFourCC("Opt1"), shadingIn, place), (TVector3{7, 8, 9}));
  EXPECT_EQ(ReferencePoint(MakeFourCC("Opt3"), shadingIn, place), (TVector3{4, 5, 6}));
  EXPECT_EQ(ReferencePoint(MakeFourCC("Opt2"), shadingIn, place), (TVector3{1, 2, 3}));
  EXPECT_EQ(ReferencePoint(0, shadingIn, place), (TVector3{1, 2, 3}));
}
