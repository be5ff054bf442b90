/*
 * Checks a shader that greys each point by the angle between the directions, seen from a reference
 * point, to a named light and a named camera. The angle in degrees is mapped through fAngleRange
 * onto 0 to 1, then through a linear or EXPO curve, and can be inverted. The fixture puts the lamp
 * at distance 10 on +X and the camera at distance 20 at a chosen angle in the XY plane. Grey
 * evaluates one point and checks the answer 1, a cleared fullArea flag, untouched alpha and three
 * equal channels. Fields set with no ParametersChanged() call still take effect, and several tests
 * rely on that.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "shaders/Translucent.h"
#include "tests/BlockCompare.h"
#include "tests/integration/SceneHarness.h"
#include "tests/platform/KitPrinters.h"

namespace {

using Texts = std::vector<std::string>;

// The light stands on +X from the origin; the camera is placed at an angle
// from it in the XY plane.
class TranslucentShader : public SceneHarness
{
protected:
  TranslucentShader() : translucent(Create(kTranslucentClassId))
  {
    Block().fLightName = "Lamp";
    Block().fCameraName = "Camera";
    scene.Add("Lamp").At({10, 0, 0});
  }

  TTranslucentParameters& Block() { return translucent.Parameters<TTranslucentParameters>(); }

  SceneElement& CameraAtDegrees(real64 degrees)
  {
    // Degrees become radians in real64; only the final coordinates are cast to real32.
    const real64 radians = degrees * std::numbers::pi / 180;
    return scene.Add("Camera").At(
      {static_cast<real32>(20 * std::cos(radians)), static_cast<real32>(20 * std::sin(radians)), 0});
  }

  // The grey at `shadingIn`; alpha and the answer are checked on the way.
  real32 Grey(ShadingIn shadingIn)
  {
    // Channels start at -1 so an unwritten one fails the equality checks; alpha 0.3 shows that it
    // is left alone.
    TMCColorRGBA color{-1, -1, -1, 0.3f};
    bool fullArea = true;
    EXPECT_EQ(translucent.Shader().EvaluateColor(color, fullArea, shadingIn), 1.0f);
    EXPECT_FALSE(fullArea);
    EXPECT_EQ(color.A, 0.3f) << "alpha is never written";
    EXPECT_EQ(color.G, color.R);
    EXPECT_EQ(color.B, color.R);
    return color.R;
  }

  real32 GreyAtOrigin() { return Grey(PointOnShaded({0, 0, 0})); }

  void UseRange(real32 lo, real32 hi)
  {
    Block().fAngleRange = {lo, hi};
    // Range changes go through ParametersChanged() here, though
    // TheCurveStandsBeforeTheFirstParameterChange shows fields also act without it.
    translucent.Exchanger().ParametersChanged();
  }

  HostShaderObject& translucent;
};

} // namespace

TEST_F(TranslucentShader, StartsWithItsDefaults)
{
  const TTranslucentParameters defaults;
  EXPECT_EQ(defaults.fCameraName, "");
  EXPECT_EQ(defaults.fLightName, "");
  EXPECT_FALSE(defaults.fInvert);
  EXPECT_EQ(defaults.fCurve, 0x4C494E45u);
  EXPECT_EQ(defaults.fAngleRange, (TVector2{20, 160}));
  EXPECT_EQ(defaults.fReferencePoint, 0x4F707431u);
  EXPECT_EQ(defaults.fCurveControls, (TVector2{0, 100}));
}

TEST_F(TranslucentShader, MapsTheAngleInDegreesLinearly)
{
  // A right angle between the two directions is 90 degrees exactly.
  CameraAtDegrees(90);
  // (90 − 90) / 30 = 0 at the lower bound; in the next range, (90 − 60) / 30 = 1.
  UseRange(90, 120);
  EXPECT_EQ(GreyAtOrigin(), 0.0f) << "at the lower bound";
  UseRange(60, 90);
  EXPECT_EQ(GreyAtOrigin(), 1.0f) << "at the upper bound";
  UseRange(0, 180);
  EXPECT_EQ(GreyAtOrigin(), 0.5f) << "the midpoint";
  // (90 − 20) / 140 = 0.5, so the bounds are taken in degrees, not radians.
  UseRange(20, 160);
  EXPECT_EQ(GreyAtOrigin(), 0.5f) << "degrees, with the constructor's bounds";
  Block().fCurve = MakeFourCC("CUBE");
  EXPECT_EQ(GreyAtOrigin(), 0.5f) << "any code but EXPO is linear";
}

TEST_F(TranslucentShader, TheExpoCurveIsSmoothWithTheDefaultControlPercentages)
{
  CameraAtDegrees(90);
  Block().fCurve = MakeFourCC("EXPO");
  // Bounds that put the right angle at t = 0.25, 0.5 and 0.75: 3t² − 2t³.
  const struct
  {
    real32 lo;
    real32 hi;
    real32 grey;
  } cases[] = {{60, 180, 5.0f / 32}, {0, 180, 0.5f}, {0, 120, 27.0f / 32}};
  for (const auto& c : cases)
  {
    UseRange(c.lo, c.hi);
    EXPECT_EQ(GreyAtOrigin(), c.grey) << c.lo << " to " << c.hi;
  }

  // Other controls bend the curve: with (100, 0) it is 3t − 6t² + 4t³.
  Block().fCurveControls = {100, 0};
  UseRange(0, 180);
  EXPECT_EQ(GreyAtOrigin(), 0.5f);
  UseRange(60, 180);
  // t = 0.25 in 3t − 6t² + 4t³.
  EXPECT_EQ(GreyAtOrigin(), 0.75f - 0.375f + 0.0625f);
}

TEST_F(TranslucentShader, TheCurveStandsBeforeTheFirstParameterChange)
{
  CameraAtDegrees(90);
  Block().fCurve = MakeFourCC("EXPO");
  Block().fAngleRange = {60, 180};
  // EXPO with bounds 60 to 180 already gives 5/32 before any ParametersChanged() call.
  EXPECT_EQ(GreyAtOrigin(), 5.0f / 32);
}

TEST_F(TranslucentShader, LightAndCameraInOneDirectionGiveAnAngleOfZero)
{
  // (1, 3, 3) normalised, with itself: the cosine rounds above 1.
  scene.Add("Camera").At({2, 6, 6});
  Block().fLightName = "Near";
  scene.Add("Near").At({1, 3, 3});
  // The expected 0 shows that a cosine rounded above 1 yields an angle of 0, not an undefined one.
  EXPECT_EQ(GreyAtOrigin(), 0.0f);
  Block().fInvert = true;
  EXPECT_EQ(GreyAtOrigin(), 1.0f);
}

TEST_F(TranslucentShader, AReferencePointOnTheLightGivesZero)
{
  CameraAtDegrees(90);
  // From (10, 0, 0) the light direction has no length; the test expects grey 0, and 1 with invert.
  EXPECT_EQ(Grey(PointOnShaded({10, 0, 0})), 0.0f);
  Block().fInvert = true;
  EXPECT_EQ(Grey(PointOnShaded({10, 0, 0})), 1.0f);
}

TEST_F(TranslucentShader, TheNormalPlaysNoPart)
{
  CameraAtDegrees(135);
  const real32 grey = Grey(PointOnShaded({0, 0, 0}, {1, 0, 0}));
  // The camera stands 135 degrees from the light, so (135 − 20) / 140 = 115/140 with the default
  // range; a tilted or zero normal changes nothing.
  EXPECT_NEAR(grey, 115.0f / 140, 1e-6f);
  EXPECT_EQ(Grey(PointOnShaded({0, 0, 0}, {0, -1, 0})), grey);
  EXPECT_EQ(Grey(PointOnShaded({0, 0, 0}, {0, 0, 0})), grey);
}

TEST_F(TranslucentShader, TheReferencePointIsTheShadingPointTheHotPointOrThePosition)
{
  scene.Add("Camera").At({0, 20, 0});
  shaded.At({0, 20, 0}).WithHotPoint({5, -10, 0}).Scaled(2, {1, 1, 1});
  UseRange(0, 180);
  // From the origin light and camera stand at a right angle; the hot point
  // (5, −10, 0) × 2 + (0, 20, 0) lies on the light, the position on the camera.
  const ShadingIn atOrigin = PointOnShaded({0, 0, 0});
  const ShadingIn elsewhere = PointOnShaded({-5, 3, 1});
  // Seen from the origin the light lies on +X and the camera on +Y: 90 degrees over 0 to 180 gives
  // 0.5.
  EXPECT_EQ(Grey(atOrigin), 0.5f);
  EXPECT_NE(Grey(elsewhere), 0.5f) << "each shading point has its own directions";
  Block().fReferencePoint = MakeFourCC("Opt3");
  EXPECT_EQ(Grey(atOrigin), 0.0f) << "the hot point lies on the light";
  Block().fReferencePoint = MakeFourCC("Opt9");
  EXPECT_EQ(Grey(atOrigin), 0.0f) << "the position lies on the camera";
  shaded.At({0, -20, 0});
  // With the position as reference point, (0, −20, 0) serves every shading point alike.
  EXPECT_EQ(Grey(atOrigin), Grey(elsewhere)) << "all points of the object share the reference point";
}

TEST_F(TranslucentShader, ReportsWhatItCannotFindAndGivesZero)
{
  CameraAtDegrees(90);
  UseRange(0, 180);
  ShadingIn noInstance = PointOnShaded({0, 0, 0});
  noInstance.fInstance = nullptr;
  // A missing instance gives grey 0 and two assertions, and no element is looked up.
  EXPECT_EQ(Grey(noInstance), 0.0f);
  EXPECT_EQ(NewAssertions("Translucent"), (Texts{"shadingIn.fInstance", "scene"}));

  Block().fLightName = "Missing";
  const int lookupsBefore = scene.LookupsByName();
  EXPECT_EQ(GreyAtOrigin(), 0.0f);
  EXPECT_EQ(NewAssertions("Translucent"), (Texts{"temp_tree", "temp_tree"})) << "the camera is still found";
  // A missing light still leads on to the camera lookup, each element looked up once by name.
  EXPECT_EQ(scene.LookupsByName() - lookupsBefore, 2) << "the light, then the camera";

  Block().fCameraName = "Nobody";
  Block().fInvert = true;
  // With invert, the 0 of a failed lookup becomes 1.
  EXPECT_EQ(GreyAtOrigin(), 1.0f) << "a missing element with invert";
  EXPECT_EQ(NewAssertions("Translucent"), (Texts{"temp_tree", "temp_tree", "temp_tree"}));
  EXPECT_EQ(LastAssertionLines(), (std::vector<uint32>{53, 53, 60}));

  Block().fLightName = "Lamp";
  EXPECT_EQ(GreyAtOrigin(), 1.0f);
  EXPECT_EQ(NewAssertions("Translucent"), (Texts{"temp_tree"}));
  // Every element looked up by name is released again.
  EXPECT_EQ(scene.ReferencesHeld(), 0u);
}

TEST_F(TranslucentShader, ComparesEveryBlockField)
{
  HostShaderObject& other = Create(kTranslucentClassId);
  TTranslucentParameters& theirs = other.Parameters<TTranslucentParameters>();
  theirs.fLightName = "Lamp";
  // Matching names make both blocks equal, so each listed change alone must make them differ.
  theirs.fCameraName = "Camera";
  using Parameters = TTranslucentParameters;
  ExpectEveryFieldCompared<Parameters>(translucent, other,
                                       {
                                         {"fLightName", [](Parameters& p) { p.fLightName = "Camera"; }},
                                         {"fCameraName", [](Parameters& p) { p.fCameraName = "Lamp"; }},
                                         {"fInvert", [](Parameters& p) { p.fInvert = true; }},
                                         {"fCurve", [](Parameters& p) { p.fCurve = MakeFourCC("EXPO"); }},
                                         {"fAngleRange", [](Parameters& p) { p.fAngleRange.x = 21; }},
                                         {"fReferencePoint", [](Parameters& p) { p.fReferencePoint = 0; }},
                                         {"fCurveControls", [](Parameters& p) { p.fCurveControls.y = 99; }},
                                       });
}
