/*
 * Runs the Gray shader through a test harness, once for each of its two class ids, and checks its
 * grey and HSL modes for single colours and for full shading. The GrayShader fixture creates the
 * host object for the current id. Its helpers write the parameter block and then call
 * ParametersChanged, which the shader needs before it reads a new child. Color evaluates one
 * colour and checks that fullArea comes back cleared. For the HSL shift, RgbFromHsl and Shifted
 * work out the expected colour in double precision, so the shader's real32 steps are compared with
 * an independent reference within a small tolerance.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "shaders/Gray.h"
#include "tests/BlockCompare.h"
#include "tests/CaseNames.h"
#include "tests/integration/ShaderHarness.h"

namespace {

// Either id the host may create Gray by.
struct GrayClassId
{
  // Used only as the case's label; PrintTo below prints the id alone.
  const char* name;
  TMCGUID id;
};

// Gives gtest a printer for the parameter, so a failing case reports the class id instead of the
// struct's raw bytes.
void PrintTo(const GrayClassId& c, std::ostream* out)
{
  PrintTo(c.id, out);
}

class GrayShader : public ShaderHarness, public ::testing::WithParamInterface<GrayClassId>
{
protected:
  // GetParam picks which of the two class ids this instance creates; every test then starts from
  // that object's default block.
  GrayShader() : gray(Create(GetParam().id)) {}

  TGrayParameters& Block() { return gray.Parameters<TGrayParameters>(); }

  // Points the slot at the child's component and then signals the change. Without that call, the
  // shader evaluates as if it had no child, as AChildIsNotEvaluatedBeforeTheParametersChange
  // shows.
  void Attach(ScriptedShader& child)
  {
    Block().fShader = &ComponentOf(child);
    EXPECT_EQ(gray.Exchanger().ParametersChanged(), MC_S_OK);
  }

  // Switches the mode and calls ParametersChanged, but does not check its result as Attach does.
  void UseHslMode()
  {
    Block().fMode = MakeFourCC("HSLM");
    gray.Exchanger().ParametersChanged();
  }

  // Evaluates one colour from `start`, which the shader overwrites in place. fullArea goes in true
  // and must come back false, and the numeric answer is handed out only when a pointer is given.
  TMCColorRGBA Color(const TMCColorRGBA& start, real32* answer = nullptr)
  {
    TMCColorRGBA color = start;
    bool fullArea = true;
    const real32 answered = gray.Shader().EvaluateColor(color, fullArea, shadingIn);
    EXPECT_FALSE(fullArea);
    if (answer != nullptr)
      *answer = answered;
    return color;
  }

  // The host object created for the current class id; Block and Exchanger calls all go through it.
  HostShaderObject& gray;
  // One default input shared by every evaluation; the full-shading tests read its fResultMask
  // afterwards.
  ShadingIn shadingIn;
};

// A colour by its hue in degrees, its saturation and its lightness.
struct Hsl
{
  double hue;
  double saturation;
  double lightness;
};

// HSL to RGB in double precision in the closed form without hue regions:
// each channel is the lightness moved by a = S min(L, 1 − L) along a
// trapezoid in the hue, k = (n + H / 30) mod 12 for n = 0, 8, 4.
TMCColorRGB RgbFromHsl(const Hsl& c)
{
  // Worked example for hue 30, S 0.75, L 0.6: a = 0.3. R has k = 1 and takes L + a = 0.9, G has k
  // = 9 and stays at 0.6, and B has k = 5 and takes L − a = 0.3, which gives back (0.9, 0.6, 0.3).
  // Nothing limits a, so a saturation above 1 yields channels outside 0..1.
  const double a = c.saturation * std::min(c.lightness, 1 - c.lightness);
  const auto channel = [&c, a](double n) {
    const double k = std::fmod(n + c.hue / 30, 12);
    return static_cast<real32>(c.lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0})));
  };
  return {channel(0), channel(8), channel(4)};
}

// The shift in percent: of the saturation, and of each primary's region.
struct HslShift
{
  double saturation;
  double red;
  double green;
  double blue;
};

// Each primary adds its whole gain within 60° of its hue (0°, 120°, 240°),
// falling linearly to nothing at 120° away.
Hsl Shifted(const Hsl& c, const HslShift& shift)
{
  // Measures the distance the shorter way round the circle. Hue 330 is 30 from red, so 2 − 0.5 =
  // 1.5 clamps to 1. It is 90 from blue, giving 0.5, and 150 from green, giving 0.
  const auto share = [&c](double primaryHue) {
    const double apart = std::fabs(c.hue - primaryHue);
    return std::clamp(2 - std::min(apart, 360 - apart) / 60, 0.0, 1.0);
  };
  const double gain = (shift.red * share(0) + shift.green * share(120) + shift.blue * share(240)) / 100;
  // Saturation is floored at 0 but not capped at 1; hue and lightness pass through unchanged.
  return {c.hue, std::max(0.0, c.saturation + shift.saturation / 100 + gain), c.lightness};
}

// Real32 steps against the double-precision working: a few units in the last place.
void ExpectNearRgb(const TMCColorRGB& actual, const TMCColorRGB& expected)
{
  constexpr real32 kTolerance = 2e-6f;
  EXPECT_NEAR(actual.R, expected.R, kTolerance);
  EXPECT_NEAR(actual.G, expected.G, kTolerance);
  EXPECT_NEAR(actual.B, expected.B, kTolerance);
}

// Each primary's gain differs from the others' and from the saturation, so
// that any term taken from the wrong primary or region shows.
constexpr HslShift kShift{15, 20, -10, 35};

// Writes the shift and the HSL mode into the block only; the caller must still call
// ParametersChanged.
void Apply(TGrayParameters& block, const HslShift& shift)
{
  block.fSaturation = static_cast<real32>(shift.saturation);
  block.fRedGain = static_cast<real32>(shift.red);
  block.fGreenGain = static_cast<real32>(shift.green);
  block.fBlueGain = static_cast<real32>(shift.blue);
  block.fMode = MakeFourCC("HSLM");
}

} // namespace

// Every TEST_P below runs twice, once per id, so each expectation has to hold for both.
INSTANTIATE_TEST_SUITE_P(BothClassIds, GrayShader,
                         ::testing::Values(GrayClassId{"Gray", kGrayClassId},
                                           GrayClassId{"GrayAlternate", kGrayAlternateClassId}),
                         NamedAfterCase());

TEST_P(GrayShader, StartsWithItsDefaults)
{
  const TGrayParameters& block = Block();
  EXPECT_EQ(block.fSaturation, 0.0f);
  EXPECT_EQ(block.fMode, 0x47525343u);
  EXPECT_FALSE(block.fShader);
  // With none of the four colour flags set, full shading greys nothing until one is turned on.
  EXPECT_FALSE(block.fGreyColor || block.fGreyColor2 || block.fGreyColor3 || block.fGreyColor4);
}

TEST_P(GrayShader, GreyModeWithoutAChildIsBlackAndAnswersZero)
{
  real32 answer = -1;
  // RGB goes to black while the caller's alpha of 0.25 is kept.
  EXPECT_EQ(Color({0.5f, 0.5f, 0.5f, 0.25f}, &answer), (TMCColorRGBA{0, 0, 0, 0.25f}));
  EXPECT_EQ(answer, 0.0f);
}

TEST_P(GrayShader, GreyModeTakesTheLuminanceOfTheChildsColour)
{
  ScriptedShader& child = NewChild(kOutputColor);
  child.color = {1, 0, 0, 0.5f};
  Attach(child);
  real32 answer = -1;
  // Luminance weights of 0.3, 0.59 and 0.11 turn pure red into 0.3. The alpha of 0.5 comes from
  // the child and replaces the 1 passed in.
  EXPECT_EQ(Color({0, 0, 0, 1}, &answer), (TMCColorRGBA{0.3f, 0.3f, 0.3f, 0.5f}));
  EXPECT_EQ(answer, 1.0f);
  ASSERT_EQ(child.CountOf(ScriptedShader::Call::Color), 1u);
  EXPECT_FALSE(child.Requests().front().fullArea) << "the flag is cleared before the child sees it";
}

TEST_P(GrayShader, GreyModeReadsAValueOnlyChildsValue)
{
  ScriptedShader& child = NewChild(kOutputValue);
  child.value = 0.7f;
  Attach(child);
  // The value fills all three channels. Alpha stays at the caller's 0.6, since a value carries
  // none.
  EXPECT_EQ(Color({0.1f, 0.2f, 0.3f, 0.6f}), (TMCColorRGBA{0.7f, 0.7f, 0.7f, 0.6f}));
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Color), 0u);
}

TEST_P(GrayShader, GreyModeWithAChildOfNeitherKindIsBlack)
{
  Attach(NewChild(kOutputShading));
  real32 answer = -1;
  // Unlike the no-child case, a child that is set but offers neither a colour nor a value still
  // answers 1.
  EXPECT_EQ(Color({1, 1, 1, 1}, &answer), (TMCColorRGBA{0, 0, 0, 1}));
  EXPECT_EQ(answer, 1.0f);
}

TEST_P(GrayShader, HslModeWithoutAChildIsBlackAndAnswersOne)
{
  UseHslMode();
  real32 answer = -1;
  EXPECT_EQ(Color({0.5f, 0.5f, 0.5f, 0.25f}, &answer), (TMCColorRGBA{0, 0, 0, 0.25f}));
  // HSL mode answers 1 here, where grey mode answers 0 for the same missing child.
  EXPECT_EQ(answer, 1.0f);
}

TEST_P(GrayShader, HslModeWithNoShiftGivesTheChildsColourBack)
{
  ScriptedShader& child = NewChild(kOutputColor);
  Attach(child);
  UseHslMode();
  for (const TMCColorRGBA& colour : {TMCColorRGBA{1, 0, 0, 0.5f}, TMCColorRGBA{0.2f, 0.6f, 0.4f, 1},
                                     TMCColorRGBA{0.9f, 0.7f, 0.1f, 0.3f}, TMCColorRGBA{0.3f, 0.1f, 0.8f, 0}})
  {
    child.color = colour;
    // The start colour is wholly overwritten, alpha included; only the child's colour decides the
    // result.
    const TMCColorRGBA result = Color({0, 0, 0, 1});
    // Six real32 steps there and back: a few units in the last place.
    EXPECT_NEAR(result.R, colour.R, 1e-6f);
    EXPECT_NEAR(result.G, colour.G, 1e-6f);
    EXPECT_NEAR(result.B, colour.B, 1e-6f);
    EXPECT_EQ(result.A, colour.A);
  }
}

TEST_P(GrayShader, HslModeWithoutSaturationGivesTheLightness)
{
  ScriptedShader& child = NewChild(kOutputColor);
  Attach(child);
  Block().fSaturation = -100;
  UseHslMode();
  for (const TMCColorRGBA& colour :
       {TMCColorRGBA{1, 0, 0, 1}, TMCColorRGBA{0.2f, 0.6f, 0.4f, 1}, TMCColorRGBA{0.9f, 0.7f, 0.1f, 1}})
  {
    child.color = colour;
    // With saturation at −100, every colour's S drops to 0, leaving its lightness (max + min) / 2,
    // which is 0.5 for pure red. The result is compared exactly here, not within a tolerance.
    const real32 lightness = (std::max({colour.R, colour.G, colour.B}) + std::min({colour.R, colour.G, colour.B})) / 2;
    EXPECT_EQ(Color({0, 0, 0, 1}), (TMCColorRGBA{lightness, lightness, lightness, 1}));
  }
}

TEST_P(GrayShader, HslModeShiftsTheSaturationByHueRegion)
{
  ScriptedShader& child = NewChild(kOutputColor);
  Attach(child);
  Apply(Block(), kShift);
  // Apply leaves the change unpublished, so it is signalled here.
  gray.Exchanger().ParametersChanged();

  // Worked by hand: (0.9, 0.6, 0.3) has hue 30, S 0.75, L 0.6; s = 0.75 +
  // 0.15 + 0.20 + ½ (−0.10) = 1.05, m2 = 0.6 + 1.05 − 0.63 = 1.02, m1 = 0.18.
  child.color = {0.9f, 0.6f, 0.3f, 0.75f};
  const TMCColorRGBA worked = Color({0, 0, 0, 1});
  // R comes out above 1: a saturation pushed past 1 is not clamped back into the colour range.
  ExpectNearRgb({worked.R, worked.G, worked.B}, {1.02f, 0.6f, 0.18f});

  // Two colours in each of the six hue regions, one light and one dark.
  const Hsl cases[] = {{30, 0.75, 0.6},  {40, 0.6, 0.25},  {80, 0.75, 0.6},  {90, 0.5, 0.2},
                       {160, 0.75, 0.6}, {140, 0.6, 0.25}, {200, 0.75, 0.6}, {220, 0.6, 0.25},
                       {270, 0.75, 0.6}, {260, 0.6, 0.25}, {330, 0.75, 0.6}, {340, 0.6, 0.25}};
  for (const Hsl& colour : cases)
  {
    SCOPED_TRACE(testing::Message() << "hue " << colour.hue);
    // The child gets each case's exact RGB, so the shader has to recover hue and saturation before
    // shifting. The reference shifts the same HSL in double precision.
    const TMCColorRGB rgb = RgbFromHsl(colour);
    child.color = {rgb.R, rgb.G, rgb.B, 0.75f};
    const TMCColorRGBA result = Color({0, 0, 0, 1});
    ExpectNearRgb({result.R, result.G, result.B}, RgbFromHsl(Shifted(colour, kShift)));
    // The child's alpha of 0.75 passes through the HSL round trip untouched.
    EXPECT_EQ(result.A, 0.75f);
  }
}

TEST_P(GrayShader, FullShadingInHslModeShiftsEachFlaggedColour)
{
  ScriptedShader& child = NewChild(kOutputShading);
  // Hue 330 lies where red's and blue's regions overlap: it takes all of red's gain and half of
  // blue's.
  constexpr Hsl kFirst{330, 0.75, 0.6};
  // Hue 140 takes all of green's gain and a third of blue's, since it is 100 from blue: 2 − 100/60
  // ≈ 0.33.
  constexpr Hsl kSecond{140, 0.6, 0.25};
  const TMCColorRGB first = RgbFromHsl(kFirst);
  child.shading.fColor = {first.R, first.G, first.B, 0.8f};
  child.shading.fColor2 = RgbFromHsl(kSecond);
  child.shading.fColor3 = {0.3f, 0.7f, 0.9f};
  Attach(child);
  Apply(Block(), kShift);
  // Only the first two flags are set, so fColor3 must come back exactly as the child gave it.
  Block().fGreyColor = Block().fGreyColor2 = true;
  gray.Exchanger().ParametersChanged();
  ShadingOut result;
  EXPECT_EQ(gray.Shader().EvaluateShading(result, shadingIn), 1u);
  ExpectNearRgb({result.fColor.R, result.fColor.G, result.fColor.B}, RgbFromHsl(Shifted(kFirst, kShift)));
  EXPECT_EQ(result.fColor.A, 0.8f);
  ExpectNearRgb(result.fColor2, RgbFromHsl(Shifted(kSecond, kShift)));
  EXPECT_EQ(result.fColor3, child.shading.fColor3);
}

TEST_P(GrayShader, FullShadingWithoutFlagsLeavesTheChildsResultButMarksTheMask)
{
  ScriptedShader& child = NewChild(kOutputShading);
  child.shading.fColor = {0.2f, 0.4f, 0.6f, 0.8f};
  child.shading.fColor3 = {1, 0, 0};
  Attach(child);
  ShadingOut result;
  EXPECT_EQ(gray.Shader().EvaluateShading(result, shadingIn), 1u);
  EXPECT_EQ(result.fColor, child.shading.fColor);
  EXPECT_EQ(result.fColor3, child.shading.fColor3);
  // The mask is written even though no colour was changed.
  EXPECT_EQ(shadingIn.fResultMask, 0x7FFu);
}

TEST_P(GrayShader, EachFlagGreysItsOwnColourOnly)
{
  ScriptedShader& child = NewChild(kOutputShading);
  child.shading.fColor = {1, 0, 0, 0.8f};
  child.shading.fColor2 = {0, 1, 0};
  child.shading.fColor3 = {0, 0, 1};
  child.shading.fColor4 = {1, 1, 0};
  Attach(child);
  // Pointers to members let one loop turn each flag on in turn.
  const struct
  {
    bool TGrayParameters::*flag;
  } flags[] = {{&TGrayParameters::fGreyColor},
               {&TGrayParameters::fGreyColor2},
               {&TGrayParameters::fGreyColor3},
               {&TGrayParameters::fGreyColor4}};
  for (std::size_t i = 0; i < std::size(flags); ++i)
  {
    // All four flags are cleared first, so exactly one is set in each pass; ParametersChanged then
    // publishes it.
    Block().fGreyColor = Block().fGreyColor2 = Block().fGreyColor3 = Block().fGreyColor4 = false;
    Block().*flags[i].flag = true;
    gray.Exchanger().ParametersChanged();
    ShadingOut result;
    gray.Shader().EvaluateShading(result, shadingIn);
    SCOPED_TRACE(i);
    // Each expected grey is the luminance of the child's colour: red 0.3, green 0.59, blue 0.11,
    // and yellow 0.3 + 0.59 = 0.89. Only fColor has an alpha, and it is kept at 0.8.
    const TMCColorRGBA greyRed{0.3f, 0.3f, 0.3f, 0.8f};
    const TMCColorRGB greyGreen{0.59f, 0.59f, 0.59f};
    const TMCColorRGB greyBlue{0.11f, 0.11f, 0.11f};
    const TMCColorRGB greyYellow{0.89f, 0.89f, 0.89f};
    EXPECT_EQ(result.fColor, i == 0 ? greyRed : child.shading.fColor);
    EXPECT_EQ(result.fColor2, i == 1 ? greyGreen : child.shading.fColor2);
    EXPECT_EQ(result.fColor3, i == 2 ? greyBlue : child.shading.fColor3);
    EXPECT_EQ(result.fColor4, i == 3 ? greyYellow : child.shading.fColor4);
  }
}

TEST_P(GrayShader, FullShadingWithoutAShadingChildLeavesTheResultAlone)
{
  Attach(NewChild(kOutputColor));
  ShadingOut result;
  // A marker value. With a colour-only child, the shading result is left as it was and the mask
  // stays 0.
  result.fScalar1 = 42;
  EXPECT_EQ(gray.Shader().EvaluateShading(result, shadingIn), 1u);
  EXPECT_EQ(result.fScalar1, 42.0f);
  EXPECT_EQ(shadingIn.fResultMask, 0u);
}

TEST_P(GrayShader, ComparesItsNumbersModeAndChildButNotTheFlags)
{
  // A second object of the same class, given the same child component, so the two blocks start out
  // equal.
  HostShaderObject& other = Create(GetParam().id);
  ScriptedShader& child = NewChild(kOutputColor);
  Attach(child);
  other.Parameters<TGrayParameters>().fShader = &ComponentOf(child);

  using Parameters = TGrayParameters;
  ExpectFieldsLeftOut<Parameters>(gray, other, {{"fGreyColor3", [](Parameters& p) { p.fGreyColor3 = true; }}});
  // A component of a second child of the same kind, so setting it changes fShader by identity
  // only.
  IHostParameterComponent* const twin = &ComponentOf(NewChild(kOutputColor));
  ExpectEveryFieldCompared<Parameters>(gray, other,
                                       {
                                         {"fBlueGain", [](Parameters& p) { p.fBlueGain = 1; }},
                                         {"fShader by identity", [twin](Parameters& p) { p.fShader = twin; }},
                                       });
  // Comparing against a null comparand must report a difference.
  EXPECT_FALSE(gray.Shader().HasSameParameters(nullptr));
}

TEST_P(GrayShader, AClearedSlotReleasesTheChildOnTheNextChange)
{
  ScriptedShader& child = NewChild(kOutputColor);
  Attach(child);
  EXPECT_EQ(child.RefCount(), 2u) << "held by its parameter component and by the component";
  EXPECT_EQ(ComponentOf(child).RefCount(), 1u) << "held by the block";

  // The count is checked only after ParametersChanged, which drops the child's count from 2 to 1.
  Block().fShader.Reset();
  EXPECT_EQ(gray.Exchanger().ParametersChanged(), MC_S_OK);
  EXPECT_EQ(child.RefCount(), 1u);
  real32 answer = -1;
  EXPECT_EQ(Color({1, 1, 1, 1}, &answer), (TMCColorRGBA{0, 0, 0, 1}));
  // With the slot empty, the shader answers as if it never had a child: black and 0.
  EXPECT_EQ(answer, 0.0f);
}

TEST_P(GrayShader, AChildIsNotEvaluatedBeforeTheParametersChange)
{
  ScriptedShader& child = NewChild(kOutputColor);
  // Written straight into the block, with no ParametersChanged after it.
  Block().fShader = &ComponentOf(child);
  real32 answer = -1;
  Color({1, 1, 1, 1}, &answer);
  EXPECT_EQ(answer, 0.0f);
  EXPECT_TRUE(child.Requests().empty());
}

TEST_P(GrayShader, ReleasingTheHostObjectDestroysTheComponentAndItsChild)
{
  ScriptedShader& child = NewChild(kOutputColor);
  Attach(child);
  // Releases the host objects the harness holds; the checks below expect the component, the module
  // and the memory shell to be left with nothing live.
  shaders.clear();
  EXPECT_EQ(child.RefCount(), 1u);
  EXPECT_EQ(ComponentOf(child).RefCount(), 0u);
  EXPECT_EQ(module.CanUnloadNow(), 0u);
  EXPECT_EQ(shell.Memory().LiveBlocks(), 0u);
}

TEST_P(GrayShader, HslModeLeavesAGreyGreyWhateverTheSaturation)
{
  ScriptedShader& child = NewChild(kOutputColor);
  child.color = {0.25f, 0.25f, 0.25f, 0.5f};
  Attach(child);
  // Saturation is shifted by +50, yet a colour with equal channels must come back exactly as
  // given, alpha included.
  Block().fSaturation = 50;
  UseHslMode();
  EXPECT_EQ(Color({0, 0, 0, 1}), (TMCColorRGBA{0.25f, 0.25f, 0.25f, 0.5f}));
}

TEST_P(GrayShader, HslModeGivesBackAColourWithAChannelThatIsNotANumber)
{
  ScriptedShader& child = NewChild(kOutputColor);
  Attach(child);
  Block().fSaturation = 50;
  UseHslMode();
  for (const std::size_t channel : {0u, 1u, 2u})
  {
    TMCColorRGBA colour{0.2f, 0.4f, 0.6f, 0.5f};
    (&colour.R)[channel] = std::numeric_limits<real32>::quiet_NaN();
    child.color = colour;
    const TMCColorRGBA result = Color({0, 0, 0, 1});
    // Bit for bit: the NaN passes through unchanged.
    EXPECT_EQ(std::memcmp(&result, &colour, sizeof colour), 0) << channel; // NOLINT(bugprone-suspicious-memory-comparison)
  }
}

TEST_P(GrayShader, HslModeStaysFiniteForColoursAboveOne)
{
  ScriptedShader& child = NewChild(kOutputColor);
  child.color = {1.5f, 0.5f, 0.5f, 1};
  Attach(child);
  UseHslMode();
  // The lightness is 1 and 2 - max - min is 0: the colour counts as fully saturated.
  EXPECT_EQ(Color({0, 0, 0, 1}), (TMCColorRGBA{1, 1, 1, 1}));
}
