/*
 * Tests the Lit shader by placing a light in a scene harness, setting the shader's block, and
 * evaluating at a shaded point with a chosen normal. Each test adds a light under the name the
 * block's fLightName looks up, then reads a value or colour through the fixture's Value and Color
 * helpers, which also check the answer and the fullArea flag. The expected numbers come from the
 * angle between the normal and the direction to the light, mapped through fAngleRange: with the
 * default (20, 160), v = (160 − θ) / 140, and nothing clamps it. Light type, ranges, spot cone,
 * reference point, inversion and colour output then act on that v.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "shaders/Lit.h"
#include "tests/BlockCompare.h"
#include "tests/integration/SceneHarness.h"
#include "tests/platform/KitPrinters.h"

namespace {

using Texts = std::vector<std::string>;

// A normal `degrees` away from +Z, the direction to a light straight above.
TVector3 NormalAt(real64 degrees)
{
  // The normal lies in the XZ plane, so its angle from +Z is exactly `degrees`, and sin² + cos²
  // keeps it of unit length.
  const real64 radians = degrees * std::numbers::pi / 180;
  return {static_cast<real32>(std::sin(radians)), 0, static_cast<real32>(std::cos(radians))};
}

// Every test light shares this colour and a brightness of 2, so the colour output is (0.5, 1,
// 0.25) / 2 × v.
SceneLight LightOfType(int32 type)
{
  SceneLight light;
  light.info.fLightType = type;
  light.info.fLightColor = {0.5f, 1, 0.25f};
  light.brightness = 2;
  return light;
}

class LitShader : public SceneHarness
{
protected:
  // Naming the light "Lamp" makes AddLamp's element the one the shader finds, unless a test
  // renames the light.
  LitShader() : lit(Create(kLitClassId)) { Block().fLightName = "Lamp"; }

  TLitParameters& Block() { return lit.Parameters<TLitParameters>(); }

  // Type 1 by default; the tests show that this type ignores the near and far ranges.
  SceneElement& AddLamp(const TVector3& position, const SceneLight& light = LightOfType(1))
  {
    return scene.Add("Lamp").At(position).AsLight(light);
  }

  real32 Value(ShadingIn shadingIn)
  {
    // Starting at -1 means that an evaluation that writes nothing shows up as a wrong value.
    real32 value = -1;
    bool fullArea = true;
    // The value evaluation must answer 1 and leave fullArea set.
    EXPECT_EQ(lit.Shader().EvaluateValue(value, fullArea, shadingIn), 1.0f);
    EXPECT_TRUE(fullArea) << "the value evaluation leaves the flag alone";
    return value;
  }

  TMCColorRGBA Color(ShadingIn shadingIn)
  {
    // A grey with alpha 0.3 goes in, so the tests can see that the evaluation overwrites all four
    // channels, alpha included.
    TMCColorRGBA color{0.7f, 0.7f, 0.7f, 0.3f};
    bool fullArea = true;
    // The colour evaluation also answers 1, but it clears fullArea.
    EXPECT_EQ(lit.Shader().EvaluateColor(color, fullArea, shadingIn), 1.0f);
    EXPECT_FALSE(fullArea);
    return color;
  }

  // The value at the origin for a normal `degrees` away from a light above.
  real32 ValueAtAngle(real64 degrees) { return Value(PointOnShaded({0, 0, 0}, NormalAt(degrees))); }

  HostShaderObject& lit;
};

} // namespace

TEST_F(LitShader, StartsWithItsDefaults)
{
  // A freshly built block, not the fixture's one, which already carries the light name "Lamp".
  const TLitParameters defaults;
  EXPECT_EQ(defaults.fLightName, "");
  EXPECT_FALSE(defaults.fInvert || defaults.fColorOutput || defaults.fFoldAngle || defaults.fAngleBand);
  EXPECT_EQ(defaults.fAngleRange, (TVector2{20, 160}));
  EXPECT_EQ(defaults.fReferencePoint, 0x4F707431u);
}

TEST_F(LitShader, MapsTheLightAngleThroughTheRange)
{
  AddLamp({0, 0, 10});
  // acos and the degree conversion round: a few units in the last place.
  EXPECT_NEAR(ValueAtAngle(20), 1.0f, 1e-6f);
  // (160 − 90) / 140 = 0.5.
  EXPECT_NEAR(ValueAtAngle(90), 0.5f, 1e-6f);
  EXPECT_NEAR(ValueAtAngle(160), 0.0f, 1e-6f);
  EXPECT_EQ(ValueAtAngle(170), 0.0f) << "beyond the upper bound nothing is lit";
  // (160 − 0) / 140 = 8 / 7, which lies above 1.
  EXPECT_FLOAT_EQ(ValueAtAngle(0), 8.0f / 7.0f) << "nothing clamps v";
  Block().fAngleBand = true;
  // With fAngleBand set, angles below the lower bound give 0 as well, not only those above the
  // upper bound.
  EXPECT_EQ(ValueAtAngle(10), 0.0f) << "below the lower bound fails the band";
  // (160 − 55) / 140 = 0.75.
  EXPECT_NEAR(ValueAtAngle(55), 0.75f, 1e-6f);
}

TEST_F(LitShader, EqualBoundsLightFullyWhatPassesTheRangeTest)
{
  AddLamp({0, 0, 10});
  // With zero width there is no ramp: anything at or below 90 degrees is fully lit, and anything
  // above is unlit.
  Block().fAngleRange = {90, 90};
  EXPECT_EQ(ValueAtAngle(45), 1.0f);
  EXPECT_EQ(ValueAtAngle(0), 1.0f);
  EXPECT_EQ(ValueAtAngle(120), 0.0f);
  // A normal at right angles to the light: acos(0) comes to 90 degrees exactly.
  const ShadingIn atNinety = PointOnShaded({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(Value(atNinety), 1.0f) << "the upper bound itself passes";
  Block().fAngleBand = true;
  EXPECT_EQ(ValueAtAngle(45), 0.0f) << "below the lower bound fails the band";
  EXPECT_EQ(Value(atNinety), 1.0f) << "both bounds themselves pass the band";
}

TEST_F(LitShader, FoldsTheAngleAboutARightAngle)
{
  AddLamp({0, 0, 10});
  // The angle is folded before the range maps it; the messages give the folded angle for each
  // case.
  Block().fFoldAngle = true;
  EXPECT_NEAR(ValueAtAngle(0), 0.5f, 1e-6f) << "0 folds to 90";
  // 45 folds to 135: (160 − 135) / 140 = 25 / 140.
  EXPECT_NEAR(ValueAtAngle(45), 1.0f - 115.0f / 140.0f, 1e-6f) << "45 folds to 135";
  EXPECT_NEAR(ValueAtAngle(90), 0.5f, 1e-6f);
  EXPECT_NEAR(ValueAtAngle(180), 8.0f / 7.0f, 1e-6f) << "180 folds to 0";
  Block().fAngleBand = true;
  // The folded angle of 0 lies below the lower bound of 20.
  EXPECT_EQ(ValueAtAngle(180), 0.0f) << "and 0 fails the band";
}

TEST_F(LitShader, ANormalStraightAtTheLightIsLit)
{
  // (1, 1, 2) with its own normalised direction: the cosine rounds above 1.
  AddLamp({1, 1, 2});
  // 8 / 7 is the value at 0 degrees, so a cosine that rounds above 1 is taken as 0 degrees rather
  // than left to make acos fail.
  EXPECT_FLOAT_EQ(Value(PointOnShaded({0, 0, 0}, {1, 1, 2})), 8.0f / 7.0f);
}

TEST_F(LitShader, AZeroLengthNormalOrDirectionLightsNothing)
{
  AddLamp({0, 0, 10});
  // A zero normal has no direction to measure an angle from, so the point is unlit.
  EXPECT_EQ(Value(PointOnShaded({0, 0, 0}, {0, 0, 0})), 0.0f);
  // With the shaded point at the light's position, the direction to the light has zero length.
  EXPECT_EQ(Value(PointOnShaded({0, 0, 10}, {0, 0, 1})), 0.0f) << "the point on the light";
  Block().fInvert = true;
  // Inversion applies to the unlit result too, so 0 becomes 1.
  EXPECT_EQ(Value(PointOnShaded({0, 0, 0}, {0, 0, 0})), 1.0f);
}

TEST_F(LitShader, FallsOffBetweenTheLightsNearAndFarRange)
{
  // For type 2, the falloff is (far − d) / (far − near): d = 10 gives 5 / 10 = 0.5, d ≤ 5 gives 1,
  // and d ≥ 15 gives 0.
  SceneLight light = LightOfType(2);
  light.info.fRangeNear = 5;
  light.info.fRangeFar = 15;
  SceneElement& lamp = AddLamp({0, 0, 10}, light);
  // Angle range (0, 180) with the normal at the light gives g = 1 exactly.
  Block().fAngleRange = {0, 180};
  const auto valueWithLampAt = [&](real32 height) {
    // The lambda moves the same element, so every call measures the same light from a new height.
    lamp.At({0, 0, height});
    return Value(PointOnShaded({0, 0, 0}, {0, 0, 1}));
  };
  EXPECT_EQ(valueWithLampAt(10), 0.5f);
  EXPECT_EQ(valueWithLampAt(5), 1.0f);
  EXPECT_EQ(valueWithLampAt(2), 1.0f);
  EXPECT_EQ(valueWithLampAt(15), 0.0f);
  EXPECT_EQ(valueWithLampAt(20), 0.0f);

  // A light of type 1 ignores both ranges.
  Block().fLightName = "Sun";
  // A second light; the renamed block now finds this one at distance 20, past both ranges, yet the
  // value is still 1.
  scene.Add("Sun").At({0, 0, 20}).AsLight(LightOfType(1));
  EXPECT_EQ(Value(PointOnShaded({0, 0, 0}, {0, 0, 1})), 1.0f);
}

// A number the host wrote as not a number lights nothing wherever it would
// make v not a number; where the comparisons give it no say, v stands.
TEST_F(LitShader, ANotANumberFromTheHostLightsNothingWhereVWouldBeOne)
{
  // Each check places one NaN where it would decide v and expects unlit, or 1 when inverted. Where
  // a comparison gives the NaN no say, the ordinary result stands.
  constexpr real32 kNaN = std::numeric_limits<real32>::quiet_NaN();
  SceneLight light = LightOfType(2);
  light.info.fRangeNear = 5;
  light.info.fRangeFar = kNaN;
  SceneElement& lamp = AddLamp({0, 0, 2}, light);
  Block().fAngleRange = {0, 180};
  const ShadingIn below = PointOnShaded({0, 0, 0}, {0, 0, 1});
  // Distance 2 is within the near range of 5, so the NaN far range is never consulted.
  EXPECT_EQ(Value(below), 1.0f) << "within the near range no distance is beyond the far range";

  // A spot light within the near range still fades across its cone: halfway, s = 0.5.
  SceneLight spot = light;
  spot.info.fLightType = 3;
  spot.info.fAngleA = 45;
  spot.info.fAngleB = 0;
  lamp.At({0, 0, 4}).AsLight(spot);
  // A point 4·tan(22.5°) to the side sees the spot's axis 22.5 degrees off, halfway between B = 0
  // and A = 45.
  const auto x = static_cast<real32>(4 * std::tan(std::numbers::pi / 8));
  // The normal (−x, 0, 4) points back at the lamp, so the angle term is 1 and only the cone
  // counts.
  EXPECT_NEAR(Value(PointOnShaded({x, 0, 0}, {-x, 0, 4})), 0.5f, 1e-6f);

  // Each case puts a NaN into exactly one input: the far range, the near range, the narrower cone
  // angle, the angle range's lower bound, or the light's height.
  const struct
  {
    const char* what = nullptr;
    TVector3 lampAt;
    int32 type = 0;
    real32 rangeNear = 0;
    real32 rangeFar = 0;
    real32 angleB = 0;
    real32 lowerBound = 0;
  } cases[] = {
    {"far range, past the near range", {0, 0, 10}, 2, 5, kNaN, 0, 0},
    {"near range", {0, 0, 10}, 2, kNaN, 15, 0, 0},
    {"narrower cone angle", {0, 0, 4}, 3, 0, 15, kNaN, 0},
    {"lower bound of the angle range", {0, 0, 10}, 1, 0, 0, 0, kNaN},
    {"light's position", {0, 0, kNaN}, 1, 0, 0, 0, 0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    // Starting from the spot keeps fAngleA at 45 for the spot case.
    SceneLight answers = spot;
    answers.info.fLightType = c.type;
    answers.info.fRangeNear = c.rangeNear;
    answers.info.fRangeFar = c.rangeFar;
    answers.info.fAngleB = c.angleB;
    lamp.At(c.lampAt).AsLight(answers);
    Block().fAngleRange = {c.lowerBound, 180};
    // The flags are reset on each pass, because the end of the previous pass left both of them
    // set.
    Block().fInvert = false;
    Block().fColorOutput = false;
    EXPECT_EQ(Value(below), 0.0f);
    // An unlit colour is black with alpha 1.
    EXPECT_EQ(Color(below), (TMCColorRGBA{0, 0, 0, 1}));
    Block().fInvert = true;
    EXPECT_EQ(Value(below), 1.0f);
    Block().fColorOutput = true;
    // With colour output on and inversion on, the unlit colour stays black, because the colour is
    // never inverted.
    EXPECT_EQ(Color(below), (TMCColorRGBA{0, 0, 0, 1}));
  }
}

// The far range belongs to the range: a point exactly at it, where the near
// range equals it, is within the near range and fully lit.
TEST_F(LitShader, APointExactlyAtAFarRangeEqualToTheNearRangeIsFullyLit)
{
  SceneElement& lamp = AddLamp({0, 0, 10});
  Block().fAngleRange = {0, 180};
  // Types 2 and 3 are both checked with near = far = 10 at distance 10, where a falloff of (far −
  // d) / (far − near) would divide zero by zero.
  for (const int32 type : {2, 3})
  {
    SceneLight light = LightOfType(type);
    light.info.fRangeNear = 10;
    light.info.fRangeFar = 10;
    light.info.fAngleA = 45;
    light.info.fAngleB = 0;
    // A spot shines down −Z onto the origin: φ = 180, inside the narrower cone.
    lamp.AsLight(light);
    EXPECT_EQ(Value(PointOnShaded({0, 0, 0}, {0, 0, 1})), 1.0f) << "light type " << type;
  }
}

TEST_F(LitShader, ASpotLightsItsConeAndFadesBetweenItsAngles)
{
  SceneLight light = LightOfType(3);
  // The ranges lie far beyond the lamp's distance of 10, so the falloff is 1 and only the cone
  // shapes the value.
  light.info.fRangeNear = 100;
  light.info.fRangeFar = 200;
  light.info.fAngleA = 45;
  light.info.fAngleB = 0;
  // Identity orientation: the spot shines down −Z, onto the origin.
  AddLamp({0, 0, 10}, light);
  Block().fAngleRange = {0, 180};
  // A point x to the side sees the axis at φ = 180 − atan(x / 10); the
  // normal faces the light so that only the cone counts.
  const auto valueAtSide = [&](real64 x) {
    return Value(PointOnShaded({static_cast<real32>(x), 0, 0}, {static_cast<real32>(-x), 0, 10}));
  };
  EXPECT_EQ(valueAtSide(0), 1.0f) << "φ = 180 − B";
  // atan(10 / 10) = 45, so φ = 135, the edge of the wider cone, where the value fades to 0.
  EXPECT_NEAR(valueAtSide(10), 0.0f, 1e-6f) << "φ = 180 − A";
  // atan(1.1) is more than 45 degrees, outside the cone.
  EXPECT_EQ(valueAtSide(11), 0.0f) << "outside the wider cone";
  EXPECT_NEAR(valueAtSide(10 * std::tan(std::numbers::pi / 8)), 0.5f, 1e-6f) << "halfway";

  // The axis is the 3×3 part times (0, 0, −1): turned to −X, the spot misses
  // the point below it.
  scene.Add("Turned").At({0, 0, 10}).AsLight(light).Oriented({{{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}});
  Block().fLightName = "Turned";
  EXPECT_EQ(valueAtSide(0), 0.0f);
  // The point (−10, 0, 10) lies 10 along −X from the lamp, straight on the turned axis, with its
  // normal (1, 0, 0) facing the lamp.
  EXPECT_NEAR(Value(PointOnShaded({-10, 0, 10}, {1, 0, 0})), 1.0f, 1e-6f);
}

TEST_F(LitShader, TheColourIsTheLightsOwnOverItsBrightnessTimesV)
{
  SceneElement& lamp = AddLamp({0, 0, 10});
  Block().fColorOutput = true;
  const ShadingIn atNinety = PointOnShaded({0, 0, 0}, NormalAt(90));
  // (0.5, 1, 0.25) / 2 × v with v = 0.5 up to rounding of the angle.
  const TMCColorRGBA color = Color(atNinety);
  EXPECT_NEAR(color.R, 0.125f, 1e-6f);
  EXPECT_NEAR(color.G, 0.25f, 1e-6f);
  EXPECT_NEAR(color.B, 0.0625f, 1e-6f);
  EXPECT_EQ(color.A, 1.0f) << "alpha from the start of the evaluation";
  // With fColorOutput set, the value evaluation gives 0 instead of v.
  EXPECT_EQ(Value(atNinety), 0.0f) << "the value evaluation gives 0";

  Block().fInvert = true;
  EXPECT_EQ(Color(atNinety), color) << "the colour is never inverted";
  EXPECT_EQ(Value(atNinety), 0.0f) << "not even the value";
  // At 170 degrees the point is unlit, and the colour is black with alpha 1.
  EXPECT_EQ(Color(PointOnShaded({0, 0, 0}, NormalAt(170))), (TMCColorRGBA{0, 0, 0, 1})) << "unlit";

  SceneLight negative = LightOfType(1);
  negative.brightness = -2;
  lamp.AsLight(negative);
  // 0.5 / −2 × 0.5 = −0.125.
  EXPECT_NEAR(Color(atNinety).R, -0.125f, 1e-6f) << "a negative brightness keeps its finite result";
  // Both a zero brightness and a missing brightness give black rather than dividing the colour by
  // zero.
  for (const std::optional<real32> brightness : {std::optional<real32>(0.0f), std::optional<real32>()})
  {
    SceneLight dark = LightOfType(1);
    dark.brightness = brightness;
    lamp.AsLight(dark);
    EXPECT_EQ(Color(atNinety), (TMCColorRGBA{0, 0, 0, 1})) << "without a brightness there is no colour";
  }

  // At the far range v is 0: the colour is black, even where a tiny
  // (denormal) brightness takes the light's colour over it to infinity.
  SceneLight tiny = LightOfType(2);
  tiny.info.fRangeNear = 5;
  tiny.info.fRangeFar = 10;
  // 0.5 / 1e-40 overflows to infinity, and infinity × 0 would be NaN; the lamp at distance 10 sits
  // on the far range, so v is 0 and black is expected.
  tiny.brightness = 1e-40f;
  lamp.AsLight(tiny);
  EXPECT_EQ(Color(atNinety), (TMCColorRGBA{0, 0, 0, 1}));
}

TEST_F(LitShader, TheGreyIsVAndOneMinusVWhenInverted)
{
  AddLamp({0, 0, 10});
  // Without colour output the grey channels carry v itself, here 0 at 170 degrees.
  EXPECT_EQ(Color(PointOnShaded({0, 0, 0}, NormalAt(170))), (TMCColorRGBA{0, 0, 0, 1}));
  // The grey is not clamped either: at 0 degrees each channel is 8 / 7.
  EXPECT_EQ(Color(PointOnShaded({0, 0, 0}, NormalAt(0))), (TMCColorRGBA{8.0f / 7.0f, 8.0f / 7.0f, 8.0f / 7.0f, 1}));
  Block().fInvert = true;
  // Inverted, the grey is 1 − v, so the unlit point turns white.
  EXPECT_EQ(Color(PointOnShaded({0, 0, 0}, NormalAt(170))), (TMCColorRGBA{1, 1, 1, 1}));
  EXPECT_EQ(Value(PointOnShaded({0, 0, 0}, NormalAt(170))), 1.0f);
}

TEST_F(LitShader, MeasuresFromTheReferencePointButAnglesFromTheShadingNormal)
{
  SceneLight light = LightOfType(2);
  light.info.fRangeNear = 1;
  light.info.fRangeFar = 9;
  AddLamp({0, 0, 10}, light);
  // The hot point is scaled by 2 about the position: −2 + 2 × 3.5 = 5.
  shaded.At({0, 0, -2}).WithHotPoint({0, 0, 3.5f}).Scaled(2, {1, 1, 1});
  Block().fAngleRange = {0, 180};
  const ShadingIn far = PointOnShaded({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Value(far), 0.0f) << "from the shading point the light is 10 away";
  Block().fReferencePoint = MakeFourCC("Opt3");
  // (9 − 5) / (9 − 1) = 0.5.
  EXPECT_EQ(Value(far), 0.5f) << "from the hot point (0, 0, 5) it is 5 away";
  Block().fReferencePoint = MakeFourCC("Opt2");
  EXPECT_EQ(Value(far), 0.0f) << "from the position (0, 0, −2) it is 12 away";
  // A normal pointing away gives 180 degrees, the upper bound, so v = 0 even though the hot point
  // is in range.
  EXPECT_EQ(Value(PointOnShaded({0, 0, 0}, {0, 0, -1})), 0.0f) << "the angle still uses the normal";
}

TEST_F(LitShader, ReportsWhatItCannotFindAndLightsNothing)
{
  AddLamp({0, 0, 10});
  ShadingIn noInstance = PointOnShaded({0, 0, 0}, {0, 0, 1});
  // Without an instance the shader reports two assertions, one for the missing instance and one
  // for the missing scene.
  noInstance.fInstance = nullptr;
  EXPECT_EQ(Value(noInstance), 0.0f);
  EXPECT_EQ(NewAssertions("Lit"), (Texts{"shadingIn.fInstance", "scene"}));
  EXPECT_EQ(LastAssertionLines(), (std::vector<uint32>{112, 112}));

  // An element that refuses to give its tree element leaves the shader with no scene, and a single
  // assertion.
  SceneElement& hidden = scene.Add("Hidden").RefusingTreeElement();
  ShadingIn refused = PointOnShaded({0, 0, 0}, {0, 0, 1});
  refused.fInstance = hidden.AsInstance();
  EXPECT_EQ(Value(refused), 0.0f);
  EXPECT_EQ(NewAssertions("Lit"), (Texts{"scene"}));

  // An element that belongs to no scene gives the same single "scene" assertion.
  SceneElement loose("Loose");
  ShadingIn sceneless = refused;
  sceneless.fInstance = loose.AsInstance();
  EXPECT_EQ(Value(sceneless), 0.0f);
  EXPECT_EQ(NewAssertions("Lit"), (Texts{"scene"}));

  // A light name with no matching element reports "temp_tree" twice.
  Block().fLightName = "Missing";
  EXPECT_EQ(Value(PointOnShaded({0, 0, 0}, {0, 0, 1})), 0.0f);
  EXPECT_EQ(NewAssertions("Lit"), (Texts{"temp_tree", "temp_tree"}));

  // "Shaded" is the shaded element itself: it is found but is no light, so the value is 0 and no
  // assertion is raised.
  Block().fLightName = "Shaded";
  EXPECT_EQ(Value(PointOnShaded({0, 0, 0}, {0, 0, 1})), 0.0f) << "an element that is no light";
  EXPECT_EQ(NewAssertions("Lit"), Texts{});

  Block().fInvert = true;
  Block().fLightName = "Missing";
  // With the light still missing, one evaluation does exactly one lookup by name and keeps no
  // reference afterwards.
  const int lookupsBefore = scene.LookupsByName();
  EXPECT_EQ(Value(PointOnShaded({0, 0, 0}, {0, 0, 1})), 1.0f);
  EXPECT_EQ(scene.LookupsByName() - lookupsBefore, 1);
  EXPECT_EQ(scene.ReferencesHeld(), 0u) << "nothing found is held over";
}

TEST_F(LitShader, ComparesEveryBlockField)
{
  HostShaderObject& other = Create(kLitClassId);
  TLitParameters& theirs = other.Parameters<TLitParameters>();
  // Giving the other block the same light name makes the two blocks start out equal; each entry
  // then changes one field.
  theirs.fLightName = "Lamp";
  using Parameters = TLitParameters;
  ExpectEveryFieldCompared<Parameters>(
    lit, other,
    {
      {"fLightName", [](Parameters& p) { p.fLightName = "lamp"; }},
      {"fInvert", [](Parameters& p) { p.fInvert = true; }},
      {"fColorOutput", [](Parameters& p) { p.fColorOutput = true; }},
      {"fFoldAngle", [](Parameters& p) { p.fFoldAngle = true; }},
      {"fAngleBand", [](Parameters& p) { p.fAngleBand = true; }},
      {"fAngleRange", [](Parameters& p) { p.fAngleRange.y = 161; }},
      {"fReferencePoint", [](Parameters& p) { p.fReferencePoint = MakeFourCC("Opt3"); }},
    });
}
