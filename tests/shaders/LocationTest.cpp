/*
 * Tests the Location shader, which ramps a point's coordinates through up to three axis bands into
 * a value, combines the enabled axes under an fCombine code, and can shift each coordinate by a
 * child shader's output times fBlur percent of the band width. Band settings take effect only when
 * ParametersChanged runs, while fPointSpace is read from the block at each evaluation. The
 * fixture's ValueAt writes the global point, sets fullArea before each evaluation, and checks that
 * the evaluation answers 1; Modulate attaches a scripted child and calls ParametersChanged so that
 * the child is read.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "shaders/Location.h"
#include "tests/BlockCompare.h"
#include "tests/CaseNames.h"
#include "tests/integration/ShaderHarness.h"

namespace {

constexpr uint32 kFalling = MakeFourCC("GRTR");
constexpr uint32 kRising = MakeFourCC("LESS");

class LocationShader : public ShaderHarness
{
protected:
  LocationShader() : location(Create(kLocationClassId)) {}

  TLocationParameters& Block() { return location.Parameters<TLocationParameters>(); }

  void SetAxis(std::size_t axis, real32 from, real32 to, uint32 direction)
  {
    // The third field enables the axis.
    Block().fAxes[axis] = TLocationAxis{from, to, true, direction};
  }

  // ParametersChanged is where the shader picks up the band settings and the child, so each test
  // calls it after changing them.
  void Changed() { EXPECT_EQ(location.Exchanger().ParametersChanged(), MC_S_OK); }

  // fBlur is a percentage of the band width by which the child's output shifts the coordinate.
  ScriptedShader& Modulate(int32 blur, uint32 childKinds)
  {
    ScriptedShader& child = NewChild(childKinds);
    Block().fModulate = true;
    Block().fBlur = blur;
    Block().fShader = &ComponentOf(child);
    Changed();
    return child;
  }

  // The value at the global point, with the answer checked; the fullArea
  // flag goes in set and is kept.
  real32 ValueAt(const TVector3& point)
  {
    shadingIn.fGlobalPoint = point;
    real32 value = -1;
    // fullArea is set before each evaluation, so the tests can see whether the shader or its child
    // changes it.
    fullArea = true;
    EXPECT_EQ(location.Shader().EvaluateValue(value, fullArea, shadingIn), 1.0f);
    return value;
  }

  real32 ValueAtX(real32 x) { return ValueAt({x, 0, 0}); }

  HostShaderObject& location;
  ShadingIn shadingIn;
  bool fullArea = true;
};

} // namespace

TEST_F(LocationShader, StartsWithItsDefaults)
{
  const TLocationParameters& block = Block();
  for (const TLocationAxis& axis : block.fAxes)
    EXPECT_EQ(axis, (TLocationAxis{0, 0, false, 0x47525452}));
  EXPECT_EQ(block.fCombine, 0x4F524D44u);
  EXPECT_EQ(block.fPointSpace, 0x474C424Cu);
  EXPECT_FALSE(block.fModulate);
  EXPECT_EQ(block.fBlur, 0);
  EXPECT_FALSE(block.fShader);
}

TEST_F(LocationShader, WithNoAxisEnabledTheValueIsOneUnderEitherCombination)
{
  // Even before the first ParametersChanged, no enabled axis gives 1, and the flag comes back
  // cleared.
  EXPECT_EQ(ValueAtX(-3), 1.0f) << "before any parameter change";
  EXPECT_FALSE(fullArea);
  Changed();
  EXPECT_EQ(ValueAtX(5), 1.0f);
  Block().fCombine = MakeFourCC("FRST");
  Changed();
  EXPECT_EQ(ValueAtX(5), 1.0f);
}

namespace {

struct RampCase
{
  const char* name;
  real32 from;
  real32 to;
  uint32 direction;
  // Pairs of a coordinate and the value expected there.
  std::vector<std::pair<real32, real32>> xAndValue;
};

// gtest prints a parameter through this overload, showing the ends and the direction.
void PrintTo(const RampCase& c, std::ostream* out)
{
  *out << c.from << " to " << c.to << (c.direction == kFalling ? " falling" : " rising");
}

class LocationRamps : public LocationShader, public ::testing::WithParamInterface<RampCase>
{
};

} // namespace

TEST_P(LocationRamps, GiveTheirValueAlongTheAxis)
{
  const RampCase& ramp = GetParam();
  for (const std::size_t axis : {0u, 1u, 2u})
  {
    // All axes are cleared, so that only the one under test is enabled.
    Block().fAxes = {};
    SetAxis(axis, ramp.from, ramp.to, ramp.direction);
    Changed();
    for (const auto& [x, expected] : ramp.xAndValue)
    {
      // The other coordinates are −100, which leaves the result unaffected because their axes are
      // disabled.
      TVector3 point{-100, -100, -100};
      (axis == 0 ? point.x : axis == 1 ? point.y : point.z) = x;
      EXPECT_EQ(ValueAt(point), expected) << "axis " << axis << " at " << x;
    }
  }
}

// Falling over 0..10 gives 1 − x / 10, clamped to [0, 1]: 2.5 gives 0.75. Reversed ends give the
// same ramps. With equal ends, the end itself counts as 1 in both directions. Ends of ±3e38 make
// the width overflow, yet 0 still gives 0.5.
INSTANTIATE_TEST_SUITE_P(
  Bands, LocationRamps,
  ::testing::Values(
    RampCase{"Falling", 0, 10, kFalling, {{-5, 1}, {0, 1}, {2.5f, 0.75f}, {10, 0}, {15, 0}}},
    RampCase{"Rising", 0, 10, kRising, {{-5, 0}, {0, 0}, {2.5f, 0.25f}, {10, 1}, {15, 1}}},
    RampCase{"FallingWithEndsReversed", 10, 0, kFalling, {{-5, 1}, {2.5f, 0.75f}, {10, 0}}},
    RampCase{"RisingWithEndsReversed", 10, 0, kRising, {{-5, 0}, {2.5f, 0.25f}, {10, 1}}},
    RampCase{"FallingWithEqualEnds", 3, 3, kFalling, {{2, 1}, {3, 1}, {4, 0}}},
    RampCase{"RisingWithEqualEnds", 3, 3, kRising, {{2, 0}, {3, 1}, {4, 1}}},
    RampCase{"FarApartEndsStayWithinTheUnitRange", -3e38f, 3e38f, kRising, {{0, 0.5f}, {3e38f, 1}}}),
  NamedAfterCase());

namespace {

struct CombineCase
{
  const char* name;
  uint32 code;
  real32 xResult; // the X axis falls over 0..10, so x = 10 (1 − r)
  real32 yResult;
  real32 expected;
};

void PrintTo(const CombineCase& c, std::ostream* out)
{
  *out << "X " << c.xResult << ", Y " << c.yResult;
}

class LocationCombinations : public LocationShader, public ::testing::WithParamInterface<CombineCase>
{
};

} // namespace

TEST_P(LocationCombinations, CombineTheEnabledAxes)
{
  const CombineCase& c = GetParam();
  SetAxis(0, 0, 10, kFalling);
  SetAxis(1, 0, 10, kFalling);
  Block().fCombine = c.code;
  Changed();
  // The coordinate 10 (1 − r) makes the falling band give r: r = 0.3 needs x = 7. Z is disabled,
  // so 99 has no effect.
  EXPECT_EQ(ValueAt({10 * (1 - c.xResult), 10 * (1 - c.yResult), 99}), c.expected);
}

// ORMD takes the smaller result in either order. Under ANDM, an axis at 1 gives 1 whichever axis
// it is; otherwise the cases show the later axis's result.
INSTANTIATE_TEST_SUITE_P(Codes, LocationCombinations,
                         ::testing::Values(CombineCase{"MinimumOfBoth", MakeFourCC("ORMD"), 0.3f, 0.6f, 0.3f},
                                           CombineCase{"MinimumEitherWay", MakeFourCC("ORMD"), 0.6f, 0.3f, 0.3f},
                                           CombineCase{"LastBelowOne", MakeFourCC("ANDM"), 0.3f, 0.6f, 0.6f},
                                           CombineCase{"LaterAxisFull", MakeFourCC("ANDM"), 0.3f, 1.0f, 1.0f},
                                           CombineCase{"FirstAxisFull", MakeFourCC("ANDM"), 1.0f, 0.2f, 1.0f}),
                         NamedAfterCase());

TEST_F(LocationShader, ReadsTheGlobalPointOrElseTheLocalOne)
{
  SetAxis(0, 0, 10, kFalling);
  Changed();
  // The local point's 7.5 gives 0.25 in the falling band, against 0.75 for the global 2.5.
  shadingIn.fLocalPoint = {7.5f, 0, 0};
  EXPECT_EQ(ValueAtX(2.5f), 0.75f);
  Block().fPointSpace = MakeFourCC("LOCL");
  EXPECT_EQ(ValueAtX(2.5f), 0.25f) << "the point space is read from the block directly";
}

TEST_F(LocationShader, ABandChangeTakesEffectAtTheNextParameterChange)
{
  SetAxis(0, 0, 10, kFalling);
  // The band is not yet in effect, so this is the no-axis value of 1; after the change, x = 20
  // lies past the band.
  EXPECT_EQ(ValueAtX(20), 1.0f);
  Changed();
  EXPECT_EQ(ValueAtX(20), 0.0f);
}

TEST_F(LocationShader, TheChildShiftsTheCoordinateByItsShareOfTheBlur)
{
  SetAxis(0, 0, 10, kFalling);
  ScriptedShader& child = Modulate(50, kOutputValue);
  child.value = 0.5f;
  child.fullAreaAnswer = true;
  // x = 2.5 moves by 0.5 × 50 % of the band's 10, to 5.
  EXPECT_EQ(ValueAtX(2.5f), 0.5f);
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Value), 1u);
  EXPECT_FALSE(child.Requests().back().fullArea) << "the caller's flag goes to the child cleared";
  EXPECT_TRUE(fullArea) << "and comes back as the child set it";

  child.value = -0.5f;
  // −0.5 × 50 % × 10 = −2.5, moving x to 0, where the falling band gives 1.
  EXPECT_EQ(ValueAtX(2.5f), 1.0f) << "a negative value moves towards lower coordinates";
}

TEST_F(LocationShader, AColourChildShiftsByItsLuminance)
{
  SetAxis(0, 0, 100, kRising);
  ScriptedShader& child = Modulate(100, kOutputColor | kOutputValue);
  child.color = {1, 0, 0, 1};
  // Red reads as 0.3, which moves x = 0 by 30 % of the band.
  EXPECT_FLOAT_EQ(ValueAtX(0), 0.3f);
  // A child that offers colour is read through its colour alone, never through its value.
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Value), 0u);
}

TEST_F(LocationShader, AChildValueAboveOneRepeatsTheLastAccepted)
{
  SetAxis(0, 0, 100, kRising);
  ScriptedShader& child = Modulate(100, kOutputValue);
  child.value = 1.5f;
  // x = 10 with no shift gives 10 / 100 = 0.1.
  EXPECT_EQ(ValueAtX(10), 0.1f) << "nothing accepted yet counts as 0";
  child.value = 0.4f;
  // 0.4 × 100 = 40 moves x to 50, giving 0.5; the next value of 1.5 is rejected, so 0.4 is reused.
  EXPECT_EQ(ValueAtX(10), 0.5f);
  child.value = 1.5f;
  EXPECT_EQ(ValueAtX(10), 0.5f);
  child.value = 1.0f;
  EXPECT_EQ(ValueAtX(10), 1.0f) << "1 itself is accepted";
}

TEST_F(LocationShader, NoShiftWithoutAReadableChildOrBandWidth)
{
  SetAxis(0, 0, 10, kFalling);
  SetAxis(1, 4, 4, kFalling);
  Block().fCombine = MakeFourCC("ANDM");
  ScriptedShader& child = Modulate(100, kOutputShading);
  child.value = 1;
  // The Y band is 4..4 and falling, so y = 5 gives 0; X at 2.5 gives 0.75, and ANDM yields the 0.
  EXPECT_EQ(ValueAt({2.5f, 5, 0}), 0.0f) << "a full-shading child is not read; the zero-width Y band decides";
  EXPECT_TRUE(child.Requests().empty());

  ScriptedShader& valueChild = Modulate(100, kOutputValue);
  Block().fModulate = false;
  valueChild.value = 1;
  EXPECT_EQ(ValueAt({2.5f, 5, 0}), 0.0f);
  EXPECT_TRUE(valueChild.Requests().empty()) << "without modulation the child is not asked";

  Block().fModulate = true;
  // The child's 1 shifts X by the full width, 10, to 12.5, which gives 0; y = 3 is at or below 4
  // and gives 1, and under ANDM an axis at 1 gives 1.
  EXPECT_EQ(ValueAt({2.5f, 3, 0}), 1.0f) << "the X band shifts to 12.5, the zero-width Y band stays";
  // X shifts from −5 to 5 and gives 0.5; the zero-width Y band gets no shift, so 4.5 stays past it
  // and gives 0, the result.
  EXPECT_EQ(ValueAt({-5, 4.5f, 0}), 0.0f);
}

TEST_F(LocationShader, HugeBlurAndBandsGiveNoUndefinedValue)
{
  SetAxis(0, -3e38f, 3e38f, kFalling);
  // A blur of two billion percent on a band whose width overflows a float.
  ScriptedShader& child = Modulate(2'000'000'000, kOutputValue);
  for (const real32 value : {0.0f, 1.0f, -1.0f})
  {
    child.value = value;
    const real32 result = ValueAtX(1);
    EXPECT_FALSE(std::isnan(result)) << "child " << value;
  }
  child.value = 0;
  // An infinite width times a zero share would be NaN; the shader applies no shift instead, and x
  // = 0 stays at the band's middle.
  EXPECT_EQ(ValueAtX(0), 0.5f) << "an overflowing band width times no share is no shift";
}

TEST_F(LocationShader, ComparesEveryFieldOfTheBlock)
{
  ScriptedShader& child = NewChild(kOutputValue);
  HostShaderObject& other = Create(kLocationClassId);
  TLocationParameters& theirs = other.Parameters<TLocationParameters>();
  // Both blocks get axis 1 enabled and the same child component, so they start out equal before
  // each single-field change.
  const auto prepare = [&](TLocationParameters& block) {
    block = TLocationParameters{};
    block.fAxes[1] = TLocationAxis{1, 2, true, kRising};
    block.fShader = &ComponentOf(child);
  };
  prepare(Block());
  prepare(theirs);

  using Parameters = TLocationParameters;
  ExpectEveryFieldCompared<Parameters>(
    location, other,
    {
      {"fFrom", [](Parameters& b) { b.fAxes[1].fFrom = 1.5f; }},
      {"fTo", [](Parameters& b) { b.fAxes[2].fTo = 1; }},
      {"fEnabled", [](Parameters& b) { b.fAxes[0].fEnabled = true; }},
      {"fRampDirection", [](Parameters& b) { b.fAxes[1].fRampDirection = kFalling; }},
      {"fCombine", [](Parameters& b) { b.fCombine = 0; }},
      {"fPointSpace", [](Parameters& b) { b.fPointSpace = 0; }},
      {"fModulate", [](Parameters& b) { b.fModulate = true; }},
      {"fBlur", [](Parameters& b) { b.fBlur = 1; }},
      {"fShader", [](Parameters& b) { b.fShader.Reset(); }},
    });
}
