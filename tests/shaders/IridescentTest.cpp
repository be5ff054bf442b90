/*
 * Tests the Iridescent shader, which colours a point by the angle between its normal and a
 * direction. That direction is either fixed by azimuth and elevation, or runs from the point
 * towards a named scene element. The angle picks colour keys through tent weights of width w per
 * radian, and TentWeight, KeyRadians and AngleFromX recompute those weights so the expected
 * colours match the shader's real32 rounding. The IridescentShader fixture checks on every
 * evaluation that the answer is 1, fullArea is cleared and alpha is untouched. Changed publishes
 * the block, which the fixed direction and a new child need, while many other fields take effect
 * at the next evaluation.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "shaders/Iridescent.h"
#include "tests/BlockCompare.h"
#include "tests/framework/AngleColoringDefaults.h"
#include "tests/integration/SceneHarness.h"
#include "tests/platform/KitPrinters.h"

namespace {

using Texts = std::vector<std::string>;

constexpr real64 kPi = std::numbers::pi;

// A key's angle in radians as the ramp rounds it.
real32 KeyRadians(real64 degrees)
{
  // Converts degrees with a fixed π/180 factor and rounds once to real32; 75° gives about 1.3090
  // rad.
  return static_cast<real32>(degrees * 0.0174532925199433);
}

// The weight of a key of width w at the distance of two real32 angles.
real32 TentWeight(real32 width, real32 angle, real32 keyAngle)
{
  // A key reaches 1/w radians each side. With width 3, at 90° against the key at 75°, the weight
  // is 1 − 3 × 0.2618 = 0.2146.
  return std::max(0.0f, 1.0f - width * std::fabs(angle - keyAngle));
}

// The angle of a normal from +X: acos(x / |n|), in double, rounded once.
real32 AngleFromX(const TVector3& n)
{
  const real64 x = n.x;
  const real64 y = n.y;
  const real64 z = n.z;
  // Computed in double and rounded once to real32, so the tests can compare the result with
  // EXPECT_EQ.
  return static_cast<real32>(std::acos(x / std::sqrt(x * x + y * y + z * z)));
}

// A unit normal in the XY plane at `radians` from +X.
TVector3 NormalAt(real64 radians)
{
  return {static_cast<real32>(std::cos(radians)), static_cast<real32>(std::sin(radians)), 0};
}

class IridescentShader : public SceneHarness
{
protected:
  IridescentShader() : iridescent(Create(kIridescentClassId)) {}

  TIridescentParameters& Block() { return iridescent.Parameters<TIridescentParameters>(); }

  // Publishes the block and insists that the call succeeds.
  void Changed() { EXPECT_EQ(iridescent.Exchanger().ParametersChanged(), MC_S_OK); }

  // The colour for `shadingIn`; the answer, the cleared fullArea and the
  // untouched alpha are checked on the way.
  TMCColorRGB Color(ShadingIn shadingIn)
  {
    // RGB starts at −1, so any channel left unwritten would show. Alpha 0.3 must survive
    // unchanged.
    TMCColorRGBA color{-1, -1, -1, 0.3f};
    bool fullArea = true;
    EXPECT_EQ(iridescent.Shader().EvaluateColor(color, fullArea, shadingIn), 1.0f);
    EXPECT_FALSE(fullArea);
    EXPECT_EQ(color.A, 0.3f) << "alpha is never written";
    return color.ToRGB();
  }

  // Shades the origin, so in object mode the direction is the element's own position.
  TMCColorRGB ColorForNormal(const TVector3& normal) { return Color(PointOnShaded({0, 0, 0}, normal)); }

  real32 Grey(ShadingIn shadingIn)
  {
    const TMCColorRGB color = Color(shadingIn);
    // Grey mode must write the same value to all three channels.
    EXPECT_EQ(color.G, color.R);
    EXPECT_EQ(color.B, color.R);
    return color.R;
  }

  real32 GreyForNormal(const TVector3& normal) { return Grey(PointOnShaded({0, 0, 0}, normal)); }

  void UseGrey(bool invert = false)
  {
    Block().fColoring.fGrey = true;
    Block().fColoring.fInvert = invert;
  }

  // Switches to following the element named Lamp without calling Changed; object mode is taken up
  // at the next evaluation.
  void FollowLamp()
  {
    Block().fDirectionMode = MakeFourCC("OBJT");
    Block().fLightName = "Lamp";
  }

  // Sets the shifted angle mode and the child, then publishes, which the child needs before it is
  // read. A second call replaces the earlier child.
  ScriptedShader& ShiftByChild(uint32 kinds)
  {
    ScriptedShader& child = NewChild(kinds);
    Block().fColoring.fAngleMode = MakeFourCC("SHMX");
    Block().fShader = &ComponentOf(child);
    Changed();
    return child;
  }

  HostShaderObject& iridescent;
};

} // namespace

TEST_F(IridescentShader, StartsWithItsDefaults)
{
  const TIridescentParameters& block = Block();
  EXPECT_EQ(block.fLightName, "");
  const TMCColorRGB colours[] = {{0.5f, 0, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0.5f, 0}, {1, 0, 0}};
  for (std::size_t i = 0; i < kColorKeyCount; ++i)
  {
    EXPECT_EQ(block.fColoring.fKeys[i].fKeyColor.ToRGB(), colours[i]) << "key " << i;
    // Keys sit every 15°, so the seventh colour, red, lies at 90°.
    EXPECT_EQ(block.fColoring.fKeys[i].fKeyAngle, 15.0f * static_cast<real32>(i));
    EXPECT_EQ(block.fColoring.fKeys[i].fKeyWidth, 3.0f);
  }
  ExpectDefaultAngleColoringOptions(block.fColoring);
  EXPECT_EQ(block.fDirectionMode, 0x52465654u);
  EXPECT_FALSE(block.fShader);
}

TEST_F(IridescentShader, ANormalAlongTheDirectionGivesKeyZeroAndItsNeighbourClamped)
{
  // Before any parameter change the direction is already +X.
  EXPECT_EQ(ColorForNormal({1, 0, 0}), (TMCColorRGB{0.5f, 0, 1}));
  Changed();
  // (0.5, 0, 1 + 0.2146) before the clamp; the normal's length does not count.
  EXPECT_EQ(ColorForNormal({2, 0, 0}), (TMCColorRGB{0.5f, 0, 1}));
}

TEST_F(IridescentShader, ANormalAtRightAnglesGivesTheLastKeyAndItsNeighbour)
{
  Changed();
  const real32 rightAngle = static_cast<real32>(kPi / 2);
  // Key 5 lies 15°, or 0.2618 rad, short of a right angle.
  const real32 neighbour = TentWeight(3, rightAngle, KeyRadians(75));
  EXPECT_NEAR(neighbour, 0.2146f, 1e-4f);
  const TMCColorRGB color = ColorForNormal({0, 1, 0});
  // Key 6 at 90° gives full red. Key 5, (1, 0.5, 0), adds 0.2146 of itself, so R clamps to 1 and G
  // is 0.5 × 0.2146 ≈ 0.107.
  EXPECT_EQ(color, (TMCColorRGB{1, 0.5f * neighbour, 0}));
  EXPECT_NEAR(color.G, 0.107f, 1e-3f);
}

TEST_F(IridescentShader, PastTheLastKeysReachIsBlackUnlessTheLastKeyIsClamped)
{
  // A width-3 tent reaches 1/3 rad, so this angle lies 0.01 past the last key's reach, and no key
  // contributes.
  const real64 beyond = kPi / 2 + 1.0 / 3 + 0.01;
  EXPECT_EQ(ColorForNormal(NormalAt(beyond)), (TMCColorRGB{0, 0, 0}));
  EXPECT_EQ(ColorForNormal(NormalAt(kPi)), (TMCColorRGB{0, 0, 0}));

  // Takes effect at the next evaluation, with no Changed call.
  Block().fColoring.fClampLastKey = true;
  EXPECT_EQ(ColorForNormal(NormalAt(beyond)), (TMCColorRGB{1, 0, 0}));
  EXPECT_EQ(ColorForNormal(NormalAt(kPi)), (TMCColorRGB{1, 0, 0}));
  // Just past the last key, its neighbour's tent still reaches.
  const TVector3 past = NormalAt(kPi / 2 + 0.1);
  EXPECT_EQ(ColorForNormal(past), (TMCColorRGB{1, 0.5f * TentWeight(3, AngleFromX(past), KeyRadians(75)), 0}));
  // Below the last key's angle the clamp does not apply: keys 4 and 5 give
  // green (key 6 has none).
  const TVector3 below = NormalAt(kPi / 2 - 0.25);
  // At π/2 − 0.25 ≈ 1.3208 rad, key 4 at 60° weighs about 0.179 and key 5 about 0.965, so G ≈
  // 0.179 + 0.482 = 0.661.
  const real32 angle = AngleFromX(below);
  EXPECT_EQ(ColorForNormal(below).G,
            TentWeight(3, angle, KeyRadians(60)) + 0.5f * TentWeight(3, angle, KeyRadians(75)));
}

TEST_F(IridescentShader, KeyWidthsOtherThanTheFirstCountOnlyWithoutOneWidth)
{
  // At first, key 5's own width is ignored and the shared width 3 still applies.
  Block().fColoring.fKeys[5].fKeyWidth = 1;
  const real32 rightAngle = static_cast<real32>(kPi / 2);
  EXPECT_EQ(ColorForNormal({0, 1, 0}).G, 0.5f * TentWeight(3, rightAngle, KeyRadians(75)));
  Block().fColoring.fOneWidth = false;
  // With its own width of 1, key 5 weighs 1 − 0.2618 ≈ 0.738, so G ≈ 0.369.
  EXPECT_EQ(ColorForNormal({0, 1, 0}).G, 0.5f * TentWeight(1, rightAngle, KeyRadians(75)));
  Block().fColoring.fOneWidth = true;
  Block().fColoring.fKeys[0].fKeyWidth = 2;
  // Key 0's width of 2 gives key 5 a weight of 1 − 0.5236 ≈ 0.476, so G ≈ 0.238.
  EXPECT_EQ(ColorForNormal({0, 1, 0}).G, 0.5f * TentWeight(2, rightAngle, KeyRadians(75)))
    << "with one width, key 0's serves every key";
}

TEST_F(IridescentShader, GreyIsTheAngleAsAShareOfAHalfTurn)
{
  UseGrey();
  EXPECT_EQ(GreyForNormal({1, 0, 0}), 0.0f);
  EXPECT_EQ(GreyForNormal({-1, 0, 0}), 1.0f);
  // +Z lies at π/2 from +X. The expected grey rounds π/2 to real32 before dividing by π, as the
  // shader's angle does.
  EXPECT_EQ(GreyForNormal({0, 0, 1}), static_cast<real32>(static_cast<real32>(kPi / 2) / kPi));
  UseGrey(true);
  EXPECT_EQ(GreyForNormal({1, 0, 0}), 1.0f);
  EXPECT_EQ(GreyForNormal({-1, 0, 0}), 0.0f);
}

TEST_F(IridescentShader, TheFixedDirectionTurnsByAzimuthAndTiltsByElevationAtTheParameterChange)
{
  UseGrey();
  Block().fColoring.fAzimuth = 90;
  EXPECT_EQ(GreyForNormal({1, 0, 0}), 0.0f) << "the direction changes only at the parameter change";
  Changed();
  // After 90° of azimuth, the direction is −Y: a −Y normal has angle 0 and a +Y normal a half
  // turn.
  EXPECT_NEAR(GreyForNormal({0, -1, 0}), 0.0f, 1e-7f);
  EXPECT_NEAR(GreyForNormal({0, 1, 0}), 1.0f, 1e-7f);
  Block().fColoring.fAzimuth = 0;
  Block().fColoring.fElevation = 90;
  Changed();
  EXPECT_NEAR(GreyForNormal({0, 0, 1}), 0.0f, 1e-7f);
  Block().fColoring.fAzimuth = 45;
  Block().fColoring.fElevation = 45;
  Changed();
  // Every direction expected in this test fits (cos e cos a, −cos e sin a, sin e). So 90° azimuth
  // gives −Y, 90° elevation gives +Z, and 45°/45° gives (0.5, −0.5, 0.707).
  const real64 half = std::sqrt(0.5);
  EXPECT_NEAR(GreyForNormal({static_cast<real32>(half * half), static_cast<real32>(-half * half),
                             static_cast<real32>(half)}),
              0.0f, 1e-7f);
}

TEST_F(IridescentShader, ANormalParallelToTheDirectionGivesAngleZeroNotUndefined)
{
  // Rounding takes the cosine of these two just past 1.
  scene.Add("Lamp").At({2, 3, -0.1f});
  FollowLamp();
  UseGrey();
  // The normal is three times the lamp's position as seen from the origin, so the angle must come
  // out as exactly 0.
  EXPECT_EQ(GreyForNormal({6, 9, -0.3f}), 0.0f);
  Block().fColoring.fGrey = false;
  // Angle 0 takes key 0 plus its clamped neighbour, as for a normal along +X.
  EXPECT_EQ(ColorForNormal({6, 9, -0.3f}), (TMCColorRGB{0.5f, 0, 1}));
}

TEST_F(IridescentShader, WithoutAChildTheShiftedAngleIsHalfARadianSmallerButNotBelowZero)
{
  UseGrey();
  // A child with no output kinds reads as 0, so the angle shifts by 0 − 0.5 = −0.5 rad. Then 0.2 −
  // 0.5 falls below 0 and becomes 0, while 1.0 becomes 0.5.
  ShiftByChild(0);
  EXPECT_EQ(GreyForNormal(NormalAt(0.2)), 0.0f);
  const real32 angle = AngleFromX(NormalAt(1.0));
  EXPECT_EQ(GreyForNormal(NormalAt(1.0)), static_cast<real32>((static_cast<real64>(angle) - 0.5) / kPi));

  // The new angle mode applies without Changed.
  Block().fColoring.fAngleMode = MakeFourCC("SMMX");
  EXPECT_EQ(GreyForNormal(NormalAt(1.0)), static_cast<real32>(angle / kPi)) << "unshifted";
}

TEST_F(IridescentShader, TheChildsValueLessAHalfShiftsTheAngle)
{
  UseGrey();
  ScriptedShader& child = ShiftByChild(kOutputValue);
  child.value = 1;
  // A value of 1 shifts angle 0 up by 0.5 rad.
  EXPECT_EQ(GreyForNormal({1, 0, 0}), static_cast<real32>(0.5 / kPi));
  child.value = 0.8f;
  const real32 shifted = static_cast<real32>(static_cast<real64>(0.8f) - 0.5);
  EXPECT_EQ(GreyForNormal({1, 0, 0}), static_cast<real32>(shifted / kPi));
  child.value = 1.5f;
  EXPECT_EQ(GreyForNormal({1, 0, 0}), static_cast<real32>(shifted / kPi)) << "above 1 repeats the last accepted";
  // Three reads, one per evaluation, including the rejected 1.5.
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Value), 3u);

  ScriptedShader& colourChild = ShiftByChild(kOutputColor | kOutputValue);
  colourChild.color = {1, 1, 1, 0};
  EXPECT_EQ(GreyForNormal({1, 0, 0}), static_cast<real32>(0.5 / kPi)) << "white reads as 1";
  EXPECT_EQ(colourChild.CountOf(ScriptedShader::Call::Value), 0u);

  ScriptedShader& shadingChild = ShiftByChild(kOutputShading);
  const real32 angle = AngleFromX(NormalAt(1.0));
  EXPECT_EQ(GreyForNormal(NormalAt(1.0)), static_cast<real32>((static_cast<real64>(angle) - 0.5) / kPi));
  EXPECT_TRUE(shadingChild.Requests().empty()) << "a full-shading child reads as 0 without being asked";
}

TEST_F(IridescentShader, InObjectModeLooksTowardsTheNamedElement)
{
  SceneElement& lamp = scene.Add("Lamp").At({0, 0, 10});
  FollowLamp();
  UseGrey();
  // The lamp is straight above the origin, so a +Z normal points straight at it.
  EXPECT_EQ(GreyForNormal({0, 0, 1}), 0.0f);
  EXPECT_EQ(Grey(PointOnShaded({0, 0, 20}, {0, 0, 1})), 1.0f) << "the direction runs from the point";
  lamp.At({10, 0, 0});
  EXPECT_EQ(GreyForNormal({1, 0, 0}), 0.0f) << "every evaluation looks again";
  EXPECT_TRUE(NewAssertions("Iridescent").empty());
}

TEST_F(IridescentShader, AFailedLookupKeepsTheDirectionItHolds)
{
  FollowLamp();
  UseGrey();
  // No Lamp exists yet, so the lookup fails and the fixed +X is used.
  EXPECT_EQ(GreyForNormal({1, 0, 0}), 0.0f) << "before any lookup succeeds, the fixed direction";
  EXPECT_EQ(NewAssertions("Iridescent"), Texts{"objecttree"});

  SceneElement& lamp = scene.Add("Lamp").At({0, 0, 10});
  // This lookup succeeds and stores +Z as the direction.
  GreyForNormal({1, 0, 0});
  lamp.At({10, 0, 0});
  // The lamp moves and the target is renamed. The lookup for Gone fails, so the stored +Z is kept
  // rather than the lamp's new place.
  Block().fLightName = "Gone";
  EXPECT_EQ(GreyForNormal({0, 0, 1}), 0.0f) << "the direction of the last lookup that found it";
  EXPECT_EQ(NewAssertions("Iridescent"), Texts{"objecttree"});

  lamp.At({0, 10, 0});
  ShadingIn noInstance = PointOnShaded({0, 0, 0}, {0, 1, 0});
  // With no instance in the input, the shader falls back to the scene held from the earlier
  // lookup, finds Lamp at +Y and reports the missing instance.
  noInstance.fInstance = nullptr;
  Block().fLightName = "Lamp";
  EXPECT_EQ(Grey(noInstance), 0.0f) << "the scene held from before is used";
  EXPECT_EQ(NewAssertions("Iridescent"), Texts{"shadingIn.fInstance"});

  Block().fDirectionMode = MakeFourCC("RFVT");
  EXPECT_EQ(GreyForNormal({0, 1, 0}), 0.0f) << "the fixed direction returns only at the parameter change";
  // Once published, the fixed direction is +X again.
  Changed();
  EXPECT_EQ(GreyForNormal({1, 0, 0}), 0.0f);
}

TEST_F(IridescentShader, WithoutASceneReportsAndKeepsTheFixedDirection)
{
  FollowLamp();
  UseGrey();
  ShadingIn noInstance;
  noInstance.fGlobalNormal = {-1, 0, 0};
  // No lookup has ever succeeded, so the fixed +X remains, and −X gives the full half turn, 1.
  EXPECT_EQ(Grey(noInstance), 1.0f);
  // Two reports: one for the missing instance and one for the missing scene.
  EXPECT_EQ(NewAssertions("Iridescent"), (Texts{"shadingIn.fInstance", "scene"}));
  EXPECT_EQ(LastAssertionLines(), (std::vector<uint32>{63, 63}));
}

TEST_F(IridescentShader, AtTheElementsOwnPositionThereIsNoAngle)
{
  scene.Add("Lamp").At({1, 2, 3});
  FollowLamp();
  const ShadingIn atLamp = PointOnShaded({1, 2, 3}, {1, 0, 0});
  // The point lies on the lamp, so there is no direction. The result is black even with the last
  // key clamped, and grey 0 whether inverted or not.
  EXPECT_EQ(Color(atLamp), (TMCColorRGB{0, 0, 0}));
  Block().fColoring.fClampLastKey = true;
  EXPECT_EQ(Color(atLamp), (TMCColorRGB{0, 0, 0}));
  UseGrey();
  EXPECT_EQ(Grey(atLamp), 0.0f);
  UseGrey(true);
  EXPECT_EQ(Grey(atLamp), 0.0f);

  Block().fDirectionMode = MakeFourCC("RFVT");
  Changed();
  EXPECT_EQ(GreyForNormal({0, 0, 0}), 0.0f) << "nor for a zero normal";
}

// A shifted angle below 0 becomes 0, and so does one that does not exist:
// the colour at 0 and the grey 0, whatever the child gives.
TEST_F(IridescentShader, WithTheShiftOnAnUndefinedAngleBecomesZero)
{
  scene.Add("Lamp").At({1, 2, 3});
  FollowLamp();
  ScriptedShader& child = ShiftByChild(kOutputValue);
  child.value = 1;
  const ShadingIn atLamp = PointOnShaded({1, 2, 3}, {1, 0, 0});
  const ShadingIn zeroNormal = PointOnShaded({0, 0, 0}, {0, 0, 0});
  // Key 0 weighs 1 and key 1 about 0.21, so B clamps to 1.
  EXPECT_EQ(Color(atLamp), (TMCColorRGB{0.5f, 0, 1})) << "key 0 and its neighbour, clamped";
  EXPECT_EQ(Color(zeroNormal), (TMCColorRGB{0.5f, 0, 1}));
  UseGrey();
  EXPECT_EQ(Grey(atLamp), 0.0f);
  UseGrey(true);
  EXPECT_EQ(Grey(atLamp), 1.0f);
  EXPECT_EQ(Grey(zeroNormal), 1.0f);
  // Two colours and three greys above make the five reads.
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Value), 5u) << "the child is read all the same";
}

TEST_F(IridescentShader, LetsGoOfTheSceneWhenDestroyed)
{
  scene.Add("Lamp").At({0, 0, 10});
  FollowLamp();
  ColorForNormal({1, 0, 0});
  // Following an element keeps a reference to the scene between evaluations, which the fallback
  // lookup relies on.
  EXPECT_GT(scene.ReferencesHeld(), 0u);
  shaders.clear();
  EXPECT_EQ(scene.ReferencesHeld(), 0u);
}

TEST_F(IridescentShader, ComparesEveryFieldButTheKeysAlpha)
{
  ScriptedShader& child = NewChild(kOutputValue);
  HostShaderObject& other = Create(kIridescentClassId);
  TIridescentParameters& theirs = other.Parameters<TIridescentParameters>();
  const auto prepare = [&](TIridescentParameters& block) {
    // Both blocks are reset to defaults and given the same name and child, so each listed change
    // is the only difference between them.
    block = TIridescentParameters{};
    block.fLightName = "Lamp";
    block.fShader = &ComponentOf(child);
  };
  prepare(Block());
  prepare(theirs);

  using Parameters = TIridescentParameters;
  ExpectFieldsLeftOut<Parameters>(iridescent, other,
                                  {{"fKeyColor.A", [](Parameters& b) { b.fColoring.fKeys[3].fKeyColor.A = 0.7f; }}});
  ExpectEveryFieldCompared<Parameters>(
    iridescent, other,
    {
      {"fKeyColor.R", [](Parameters& b) { b.fColoring.fKeys[6].fKeyColor.R = 0.9f; }},
      {"fKeyColor.G", [](Parameters& b) { b.fColoring.fKeys[0].fKeyColor.G = 0.1f; }},
      {"fKeyColor.B", [](Parameters& b) { b.fColoring.fKeys[2].fKeyColor.B = 0.1f; }},
      {"fKeyAngle", [](Parameters& b) { b.fColoring.fKeys[4].fKeyAngle = 61; }},
      {"fKeyWidth", [](Parameters& b) { b.fColoring.fKeys[5].fKeyWidth = 2; }},
      {"fClampLastKey", [](Parameters& b) { b.fColoring.fClampLastKey = true; }},
      {"fOneWidth", [](Parameters& b) { b.fColoring.fOneWidth = false; }},
      {"fGrey", [](Parameters& b) { b.fColoring.fGrey = true; }},
      {"fInvert", [](Parameters& b) { b.fColoring.fInvert = true; }},
      {"fAzimuth", [](Parameters& b) { b.fColoring.fAzimuth = 1; }},
      {"fElevation", [](Parameters& b) { b.fColoring.fElevation = 1; }},
      {"fAngleMode", [](Parameters& b) { b.fColoring.fAngleMode = MakeFourCC("SHMX"); }},
      {"fDirectionMode", [](Parameters& b) { b.fDirectionMode = MakeFourCC("OBJT"); }},
      {"fShader", [](Parameters& b) { b.fShader.Reset(); }},
      {"fLightName", [](Parameters& b) { b.fLightName = "lamp"; }},
    });
}
