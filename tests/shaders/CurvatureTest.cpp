/*
 * Tests the built-in curvature shader by shading points in a small scene and checking the colour
 * it writes. The fixture adds a lamp and names it and a target called "Surface" in the parameter
 * block, and each test adds its own surface under that name. Through the host shader object, the
 * tests check that a hit frame's Gaussian curvature turns red when positive and blue when
 * negative, clamped at 1 and black when undefined. They also check how far the probing ray
 * reaches, and what happens to lookups, references and reported assertions. Changes to the child
 * shader or the angle mode are followed by ParametersChanged before shading.
 */
#include "shaders/Curvature.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ShadingNeeds.h"
#include "framework/TRayCastRequest.h"
#include "framework/TRayHit.h"
#include "tests/BlockCompare.h"
#include "tests/framework/AngleColoringDefaults.h"
#include "tests/CaseNames.h"
#include "tests/platform/KitPrinters.h"
#include "tests/shaders/BuiltInShaderFixture.h"

namespace {

using Texts = std::vector<std::string>;

// Every evaluation starts from this colour, while every colour the tests expect from a hit or a
// miss lies between 0 and 1, so getting -1, -1, -1 back means the shader wrote nothing.
constexpr TMCColorRGB kUntouched{-1, -1, -1};
// The colour expected when the ray meets no surface.
constexpr TMCColorRGB kGreen{0, 1, 0};

// Only the diagonal is set; the other entries are those of a default-constructed TMatrix33, the
// same matrix the Flat case passes for no curvature.
TMatrix33 Diagonal(real32 a, real32 b, real32 c)
{
  TMatrix33 m;
  m(0, 0) = a;
  m(1, 1) = b;
  m(2, 2) = c;
  return m;
}

class CurvatureShader : public BuiltInShaderFixture
{
protected:
  // The names go into the block before any surface exists, so a test only needs to add an element
  // named "Surface" for the shader to find it.
  CurvatureShader() : curvature(Create(BuiltInClass::Curvature))
  {
    scene.Add("Lamp").At({0, 0, 10}).AsLight({});
    Block().fLightName = "Lamp";
    Block().fTargetName = "Surface";
  }

  // A reference into the live block, so edits here are seen by the next evaluation without
  // copying.
  TCurvatureParameters& Block() { return curvature.Parameters<TCurvatureParameters>(); }

  // A plane through the shaded point at the origin, facing the normal the
  // points are shaded with, reporting `frame` at its hits.
  SceneElement& SurfaceReporting(const RayTarget::SurfaceFrame& frame, const TVector3& at = {0, 0, 0})
  {
    // The plane's normal is +x, matching the default normal of ColorAtOrigin.
    return scene.Add("Surface").At(at).AsTarget(RayTarget::Plane({1, 0, 0}).Reporting(frame));
  }

  // The colour at `shadingIn`; the answer, the cleared fullArea and the
  // untouched alpha are checked on the way.
  TMCColorRGB Color(ShadingIn shadingIn)
  {
    // Alpha 0.3 is seeded so that any write to it would show up.
    TMCColorRGBA color{kUntouched.R, kUntouched.G, kUntouched.B, 0.3f};
    bool fullArea = true;
    EXPECT_EQ(curvature.Shader().EvaluateColor(color, fullArea, shadingIn), 1.0f);
    EXPECT_FALSE(fullArea);
    EXPECT_EQ(color.A, 0.3f) << "alpha is never written";
    return color.ToRGB();
  }

  // The normal is passed as given, not normalised, which the reach cases depend on.
  TMCColorRGB ColorAtOrigin(const TVector3& normal = {1, 0, 0}) { return Color(PointOnShaded({0, 0, 0}, normal)); }

  real32 Grey()
  {
    // Grey mode must write equal channels, so one channel stands for all three.
    const TMCColorRGB color = ColorAtOrigin();
    EXPECT_EQ(color.G, color.R);
    EXPECT_EQ(color.B, color.R);
    return color.R;
  }

  // The "SHMX" angle mode makes the shader consult the child. ParametersChanged must follow so the
  // new child is picked up, and the child is returned so the test can script its value.
  ScriptedShader& ShiftByChild(uint32 kinds)
  {
    ScriptedShader& child = NewChild(kinds);
    Block().fColoring.fAngleMode = MakeFourCC("SHMX");
    Block().fShader = &ComponentOf(child);
    EXPECT_EQ(curvature.Exchanger().ParametersChanged(), MC_S_OK);
    return child;
  }

  // The fixture's `shaders` container owns this object; clearing it releases the scene references,
  // as the lookup test shows.
  HostShaderObject& curvature;
};

// The grey of an angle as the class rounds it.
real32 GreyOf(real64 angle)
{
  // The angle is rounded to real32 first, then divided by π in double, so for example 0.25 gives
  // about 0.0796, matching the shader's rounding bit for bit.
  return static_cast<real32>(static_cast<real64>(static_cast<real32>(angle)) / std::numbers::pi);
}

} // namespace

TEST_F(CurvatureShader, StartsWithItsDefaults)
{
  HostShaderObject& fresh = Create(BuiltInClass::Curvature);
  const auto& block = fresh.Parameters<TCurvatureParameters>();
  EXPECT_EQ(block.fLightName, "");
  EXPECT_EQ(block.fTargetName, "");
  EXPECT_TRUE(SameKeys(block.fColoring.fKeys, kDefaultColorKeys));
  ExpectDefaultAngleColoringOptions(block.fColoring);
  EXPECT_FALSE(block.fShader);
}

using case_names::PrintTo;

struct FrameCase
{
  std::string name;
  RayTarget::SurfaceFrame frame;
  TMCColorRGB color;
};

class CurvatureOfAHit : public CurvatureShader, public testing::WithParamInterface<FrameCase>
{
};

// With Xu and Xv the unit x and y directions and the normal's derivatives
// diag(a, b, 0), K = a b.
TEST_P(CurvatureOfAHit, ShowsTheCurvatureInRedOrBlue)
{
  SurfaceReporting(GetParam().frame);
  EXPECT_EQ(ColorAtOrigin(), GetParam().color);
}

constexpr TVector3 kX{1, 0, 0};
constexpr TVector3 kY{0, 1, 0};
// Squared, 1e-20 is 1e-40, so W = EG = 1e-80 underflows to 0. L = −1e30·1e-40 = −1e-10, so LN =
// ±1e-20, not zero, and K becomes ±infinity, clamped to full red or blue.
constexpr TVector3 kTiny{1e-20f, 0, 0};
constexpr TVector3 kTinyY{0, 1e-20f, 0};

// LongerDirections traced: with Xu = 2x and Xv = 4y, L = −2, N = −8 and M = 0, while W = 4·16 =
// 64, so K = 16/64 = 0.25, as with unit directions.
INSTANTIATE_TEST_SUITE_P(
  Frames, CurvatureOfAHit,
  testing::Values(FrameCase{"Elliptic", {kX, kY, Diagonal(0.5f, 0.5f, 0)}, {0.25f, 0, 0}},
                  FrameCase{"Hyperbolic", {kX, kY, Diagonal(0.5f, -0.5f, 0)}, {0, 0, 0.25f}},
                  FrameCase{"PositiveClampedAtOne", {kX, kY, Diagonal(1, 3, 0)}, {1, 0, 0}},
                  FrameCase{"NegativeHalf", {kX, kY, Diagonal(1, -0.5f, 0)}, {0, 0, 0.5f}},
                  FrameCase{"Flat", {kX, kY, TMatrix33()}, {0, 0, 0}},
                  // Scaled directions: K is independent of the parametrisation.
                  FrameCase{"LongerDirections", {{2, 0, 0}, {0, 4, 0}, Diagonal(0.5f, 0.5f, 0)}, {0.25f, 0, 0}},
                  // W = 0: 0 / 0 is NaN, shown black.
                  FrameCase{"ParallelDirections", {kX, kX, Diagonal(0.5f, 0.5f, 0)}, {0, 0, 0}},
                  FrameCase{"NoDirections", {{0, 0, 0}, {0, 0, 0}, Diagonal(0.5f, 0.5f, 0)}, {0, 0, 0}},
                  // W underflows to 0 while L N does not: ±infinity, clamped.
                  FrameCase{"VanishingWPositive", {kTiny, kTinyY, Diagonal(1e30f, 1e30f, 0)}, {1, 0, 0}},
                  FrameCase{"VanishingWNegative", {kTiny, kTinyY, Diagonal(1e30f, -1e30f, 0)}, {0, 0, 1}}),
  NamedAfterCase{});

TEST(GaussianCurvature, DividesByWWhereItIsNotZero)
{
  TRayHit hit(0);
  hit.fShadingIn.fIsoU = kX;
  hit.fShadingIn.fIsoV = {0.5f, 1, 0};
  hit.fNormalDerivatives = Diagonal(0.5f, 0.5f, 0);
  // S = −D: L = −0.5, M = −0.25, N = −0.625, W = 1: K = 0.3125 − 0.0625.
  EXPECT_EQ(GaussianCurvatureAt(hit), 0.25f);
  // With Xv equal to Xu, W = 1·1 − 1 = 0 and LN − M² = 0.25 − 0.25 = 0, so 0/0.
  hit.fShadingIn.fIsoV = kX;
  EXPECT_TRUE(std::isnan(GaussianCurvatureAt(hit)));
}

TEST_F(CurvatureShader, ASphereOfRadiusTwoThroughTheReferenceHostShowsAQuarter)
{
  // A sphere of radius 2 centred at −2 passes through the origin with outward normal +x, and its
  // curvature is 1/2² = 0.25 everywhere.
  scene.Add("Surface").At({-2, 0, 0}).AsTarget(RayTarget::Sphere(2));
  EXPECT_EQ(ColorAtOrigin(), (TMCColorRGB{0.25f, 0, 0}));
  // The point on the far side, with the normal there.
  EXPECT_EQ(Color(PointOnShaded({-4, 0, 0}, {-1, 0, 0})), (TMCColorRGB{0.25f, 0, 0}));
}

struct ReachCase
{
  std::string name;
  real32 surfaceAt; // x of a plane facing +x
  TVector3 normal;
  bool hits;
};

class CurvatureRayReach : public CurvatureShader, public testing::WithParamInterface<ReachCase>
{
};

// The ray runs from one normal outside the point to 0.01 normal inside it; a
// surface it does not meet there shows green.
TEST_P(CurvatureRayReach, MeetsOnlySurfacesFromOneNormalOutsideToJustInside)
{
  // A flat frame gives K = 0, so a hit shows black and a miss shows green.
  SurfaceReporting({kX, kY, TMatrix33()}, {GetParam().surfaceAt, 0, 0});
  const TMCColorRGB expected = GetParam().hits ? TMCColorRGB{0, 0, 0} : kGreen;
  EXPECT_EQ(ColorAtOrigin(GetParam().normal), expected);
}

// Traced for the normal (2,0,0): the ray runs from x = 2 to x = −0.02, so −0.019 is met; for
// (0.5,0,0) it starts at 0.5, so a plane at 0.6 is never reached.
INSTANTIATE_TEST_SUITE_P(Reach, CurvatureRayReach,
                         testing::Values(ReachCase{"AtThePoint", 0, kX, true},
                                         ReachCase{"OneNormalOutside", 1, kX, true},
                                         ReachCase{"BeyondTheStart", 1.001f, kX, false},
                                         ReachCase{"JustInside", -0.009f, kX, true},
                                         ReachCase{"PastTheEnd", -0.011f, kX, false},
                                         // The normal is not normalised: it sets the reach.
                                         ReachCase{"LongNormalReachesTwiceAsFar", -0.019f, {2, 0, 0}, true},
                                         ReachCase{"LongNormalStartsTwiceAsFar", 2, {2, 0, 0}, true},
                                         ReachCase{"ShortNormalStopsShort", 0.6f, {0.5f, 0, 0}, false}),
                         NamedAfterCase{});

TEST_F(CurvatureShader, CallsTheHostsCompletionOnceAfterEachHitWithItsFlagSet)
{
  SceneElement& surface = SurfaceReporting({kX, kY, Diagonal(0.5f, 0.5f, 0)}).WithHitCallback();
  EXPECT_EQ(ColorAtOrigin(), (TMCColorRGB{0.25f, 0, 0}));
  EXPECT_EQ(surface.IntersectCalls(), 1);
  EXPECT_EQ(surface.HitCallbackCalls(), 1);
  EXPECT_TRUE(surface.HitCallbacksSawFlagSet());

  // Along y, the ray runs parallel to the plane: Intersect is still called, but it misses.
  EXPECT_EQ(ColorAtOrigin({0, 1, 0}), kGreen) << "a ray along the surface";
  EXPECT_EQ(surface.IntersectCalls(), 2);
  EXPECT_EQ(surface.HitCallbackCalls(), 1) << "a miss calls nothing";
}

TEST_F(CurvatureShader, LooksUpTheTargetAfreshAndKeepsNoReferenceToIt)
{
  SurfaceReporting({kX, kY, TMatrix33()});
  const int lookupsBefore = scene.LookupsByName();
  ColorAtOrigin();
  // Both names are looked up again on every evaluation, so two shadings cost four lookups.
  EXPECT_EQ(scene.LookupsByName() - lookupsBefore, 2) << "the light, then the target";
  ColorAtOrigin();
  EXPECT_EQ(scene.LookupsByName() - lookupsBefore, 4);
  // The shaded element, the scene and the light element are kept.
  EXPECT_EQ(scene.ReferencesHeld(), 3u);
  shaders.clear();
  EXPECT_EQ(scene.ReferencesHeld(), 0u);
  EXPECT_EQ(memory.LiveBlocks(), 0u);
}

TEST_F(CurvatureShader, WithoutAShadedTargetTheColourIsUntouchedAndTheAngleStays)
{
  ScriptedShader& child = ShiftByChild(kOutputValue);
  child.value = 1;
  Block().fColoring.fGrey = true;
  scene.Add("Group");
  // Each name either finds nothing or finds an element that is not a ray target; the lamp and the
  // bare group are the latter.
  for (const char* name : {"", "Nothing", "Lamp", "Group"})
  {
    Block().fTargetName = name;
    EXPECT_EQ(ColorAtOrigin(), kUntouched) << name;
  }
  EXPECT_TRUE(child.Requests().empty()) << "the angle is not shifted";
  EXPECT_EQ(NewAssertions("Curvature"), Texts{});
}

TEST_F(CurvatureShader, ReportsWhatItCannotFindAndGoesOnWhereItCan)
{
  SurfaceReporting({kX, kY, Diagonal(0.5f, 0.5f, 0)});
  ShadingIn nowhere = PointOnShaded({0, 0, 0});
  // Without an instance there is no scene to search, and both failures are reported.
  nowhere.fInstance = nullptr;
  EXPECT_EQ(Color(nowhere), kUntouched);
  EXPECT_EQ(NewAssertions("Curvature"), (Texts{"shadingIn.fInstance", "scene"}));
  EXPECT_EQ(LastAssertionLines(), (std::vector<uint32>{79, 79}));

  // A missing light is only reported; the curvature is still shown.
  Block().fLightName = "Missing";
  EXPECT_EQ(ColorAtOrigin(), (TMCColorRGB{0.25f, 0, 0}));
  EXPECT_EQ(NewAssertions("Curvature"), Texts{"objecttree"});

  Block().fLightName = "Lamp";
  // The scene found on the earlier evaluation is reused when the instance is null.
  EXPECT_EQ(Color(nowhere), (TMCColorRGB{0.25f, 0, 0})) << "the scene of an earlier point serves";
  EXPECT_EQ(NewAssertions("Curvature"), Texts{"shadingIn.fInstance"});

  SceneElement hidden("Hidden");
  hidden.RefusingTreeElement();
  ShadingIn outsideTheTree = PointOnShaded({0, 0, 0});
  outsideTheTree.fInstance = hidden.AsInstance();
  EXPECT_EQ(Color(outsideTheTree), (TMCColorRGB{0.25f, 0, 0})) << "as does its scene when the tree refuses";
  EXPECT_EQ(NewAssertions("Curvature"), Texts{});
}

TEST_F(CurvatureShader, TheHitRecordCarriesTheTagAndTheTargetWithoutAReferenceOfItsOwn)
{
  SceneElement& surface = SurfaceReporting({kX, kY, TMatrix33()});
  ColorAtOrigin();
  const SceneElement::RayRecord& ray = surface.LastRay();
  EXPECT_EQ(ray.tag, 0xFFFFFFFDu);
  EXPECT_EQ(ray.instance, static_cast<IMCUnknown*>(static_cast<IHostInstance*>(&surface)));
  // The window runs in units of the normal from its start, giving the reach of 1 outside to 0.01
  // inside.
  EXPECT_EQ(ray.window, (std::pair{0.0f, 1.01f}));
  EXPECT_EQ(ray.references, 1u) << "only the evaluation's own query holds the target";
  EXPECT_EQ(surface.RefCount(), 0u);
}

TEST_F(CurvatureShader, SteppingShiftsTheAngleByTheChildsValueLessOneHalf)
{
  SurfaceReporting({kX, kY, TMatrix33()});
  ScriptedShader& child = ShiftByChild(kOutputValue);
  Block().fColoring.fGrey = true;
  child.value = 0.5f;
  EXPECT_EQ(Grey(), 0.0f) << "a half leaves the angle at 0";
  // The shift accumulates over evaluations: 0.75 adds 0.25 each time, giving 0.25 and then 0.5;
  // after that, 2 is rejected and 0.75 is reused, giving 0.75; then 0 takes away 0.5, giving 0.25
  // and then 0 without going negative.
  child.value = 0.75f;
  EXPECT_EQ(Grey(), GreyOf(0.25));
  EXPECT_EQ(Grey(), GreyOf(0.5));
  child.value = 2;
  EXPECT_EQ(Grey(), GreyOf(0.75)) << "above 1 the last accepted value serves";
  child.value = 0;
  EXPECT_EQ(Grey(), GreyOf(0.25));
  EXPECT_EQ(Grey(), 0.0f) << "down by a half, not below 0";
  EXPECT_EQ(Grey(), 0.0f);

  ScriptedShader& colourChild = ShiftByChild(kOutputColor | kOutputValue);
  // White has luminance 1, so the shift is 1 − 0.5 = 0.5 from an angle of 0.
  colourChild.color = {1, 1, 1, 0};
  EXPECT_EQ(Grey(), GreyOf(0.5)) << "a colour child reads as its luminance";
  EXPECT_EQ(colourChild.CountOf(ScriptedShader::Call::Value), 0u);

  const ScriptedShader& shadingOnly = ShiftByChild(kOutputShading);
  EXPECT_EQ(Grey(), 0.0f) << "a child offering only full shading reads as 0";
  EXPECT_TRUE(shadingOnly.Requests().empty());
}

TEST_F(CurvatureShader, GreyComesFromTheAngleAloneAndInvertedAtZeroIsWhite)
{
  SurfaceReporting({kX, kY, Diagonal(0.5f, 0.5f, 0)});
  Block().fColoring.fGrey = true;
  // Even with K = 0.25, grey mode shows the angle, which is 0 here, so the result is black.
  EXPECT_EQ(ColorAtOrigin(), (TMCColorRGB{0, 0, 0}));
  Block().fColoring.fInvert = true;
  EXPECT_EQ(ColorAtOrigin(), (TMCColorRGB{1, 1, 1}));
  EXPECT_EQ(ColorAtOrigin({-1, 0, 0}), (TMCColorRGB{1, 1, 1})) << "a miss shows the same grey";

  const ScriptedShader& child = NewChild(kOutputValue);
  Block().fShader = &ComponentOf(child);
  curvature.Exchanger().ParametersChanged();
  EXPECT_EQ(ColorAtOrigin(), (TMCColorRGB{1, 1, 1}));
  EXPECT_TRUE(child.Requests().empty()) << "without \"SHMX\" the child is not asked";
}

TEST_F(CurvatureShader, TheRampAndTheDirectionChangeNothing)
{
  SurfaceReporting({kX, kY, Diagonal(0.5f, 0.5f, 0)});
  // Neither the keys, the clamp, the width flag nor the light direction touches the red of K =
  // 0.25.
  Block().fColoring.fKeys[2].fKeyColor = {0.3f, 0.3f, 0.3f, 0};
  Block().fColoring.fKeys[4].fKeyAngle = 7;
  Block().fColoring.fClampLastKey = true;
  Block().fColoring.fOneWidth = false;
  Block().fColoring.fAzimuth = 30;
  Block().fColoring.fElevation = 60;
  curvature.Exchanger().ParametersChanged();
  EXPECT_EQ(ColorAtOrigin(), (TMCColorRGB{0.25f, 0, 0}));
}

TEST_F(CurvatureShader, ComparesEveryFieldButTheKeysAlphaAndTheReservedBytes)
{
  HostShaderObject& other = Create(BuiltInClass::Curvature);
  auto& block = other.Parameters<TCurvatureParameters>();
  block.fLightName = "Lamp";
  block.fTargetName = "Surface";

  using Parameters = TCurvatureParameters;
  // Changing only these fields must leave the two blocks comparing equal.
  ExpectFieldsLeftOut<Parameters>(curvature, other,
                                  {
                                    {"fKeyColor.A", [](Parameters& p) { p.fColoring.fKeys[6].fKeyColor.A = 1; }},
                                    {"fReserved", [](Parameters& p) { p.fReserved[3] = 7; }},
                                  });
  // Changing any of these fields must make the two blocks compare unequal.
  ExpectEveryFieldCompared<Parameters>(curvature, other,
                                       {
                                         {"fTargetName", [](Parameters& p) { p.fTargetName = "Other"; }},
                                         {"fElevation", [](Parameters& p) { p.fColoring.fElevation = 1; }},
                                       });
}
