/*
 * Tests the free functions of the range mixer. They turn a control value or a colour's grey into a
 * percent and shift that percent by a modulating value. They also weigh a percent by its place in
 * a range, with linear or cosine fades at its ends, and spread ranges over the present children.
 * All checks are exact, so they pin down rounding, truncation and the treatment of NaN and
 * overflow.
 */
#include "shaders/RangeMixer.h"
#include "tests/CaseNames.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr real32 kNaN = std::numeric_limits<real32>::quiet_NaN();

TEST(ControlPercent, ScalesAValueUpToOneAndRepeatsTheLastPercentAboveIt)
{
  // Percent is 100 × value for values up to 1; anything above 1, even the next real32 after it,
  // and NaN give the second argument instead.
  EXPECT_EQ(ControlPercent(0.35f, 7), 35.0f);
  EXPECT_EQ(ControlPercent(0.5f, 7), 50.0f);
  EXPECT_EQ(ControlPercent(1.0f, 7), 100.0f);
  EXPECT_EQ(ControlPercent(0, 7), 0.0f);
  EXPECT_EQ(ControlPercent(-0.25f, 7), -25.0f) << "no lower clamp without a shift";
  EXPECT_EQ(ControlPercent(1.5f, 42), 42.0f);
  EXPECT_EQ(ControlPercent(std::nextafter(1.0f, 2.0f), 42), 42.0f);
  EXPECT_EQ(ControlPercent(kNaN, 42), 42.0f) << "not a number is no control value";
}

TEST(ShiftedPercent, MovesByTheAmplitudeAroundAHalfAndHoldsToZeroToHundred)
{
  // The shift is amplitude × (value - 0.5): 35 + 10 × 0.5 = 40, 35 + 10 × -0.5 = 30. The result
  // always holds to 0..100.
  EXPECT_EQ(ShiftedPercent(35, 10, 1.0f), 40.0f);
  EXPECT_EQ(ShiftedPercent(35, 10, 0.5f), 35.0f);
  EXPECT_EQ(ShiftedPercent(35, 10, 0.0f), 30.0f);
  EXPECT_EQ(ShiftedPercent(35, -10, 1.0f), 30.0f);
  EXPECT_EQ(ShiftedPercent(98, 10, 1.0f), 100.0f);
  EXPECT_EQ(ShiftedPercent(2, 10, 0.0f), 0.0f);
  EXPECT_EQ(ShiftedPercent(-20, 0, 0.5f), 0.0f) << "the shift mode also holds an unshifted percent";
  EXPECT_EQ(ShiftedPercent(120, 0, 0.5f), 100.0f);
  // Products beyond the real32 range still clamp, and NaN in either place gives 0.
  EXPECT_EQ(ShiftedPercent(50, std::numeric_limits<int32>::max(), 3e38f), 100.0f);
  EXPECT_EQ(ShiftedPercent(50, std::numeric_limits<int32>::max(), -3e38f), 0.0f);
  EXPECT_EQ(ShiftedPercent(50, 10, kNaN), 0.0f);
  EXPECT_EQ(ShiftedPercent(kNaN, 10, 0.5f), 0.0f);
}

using case_names::PrintTo;

// Range bounds in percent, the percent to weigh, the fade shape, and the expected weight and edge
// fraction.
struct FadeCase
{
  std::string name;
  TVector2 range;
  real32 percent;
  TFadeShape shape;
  real32 weight;
  real32 edgeFraction;
};

// Fade width of 10 percent of the range, linear or cosine, with the cosine's sine taken in single
// or double precision.
constexpr TFadeShape kLinear{10, true, FadeSine::SinglePrecision};
constexpr TFadeShape kCosineSingle{10, false, FadeSine::SinglePrecision};
constexpr TFadeShape kCosineDouble{10, false, FadeSine::DoublePrecision};

class FadeWeight : public ::testing::TestWithParam<FadeCase>
{
};

// Width 50 fades over 5 points, so 37.5 sits halfway and weighs 0.5. Zero and negative widths, a
// single-point range and a range whose bounds sum past real32 all give weight 1 and edge 0. There
// is no fade at 100 or at 0.
TEST_P(FadeWeight, IsExact)
{
  const FadeCase& fade = GetParam();
  const TFade answered = FadeOf(fade.range, fade.percent, fade.shape);
  EXPECT_EQ(answered.weight, fade.weight);
  EXPECT_EQ(answered.edgeFraction, fade.edgeFraction);
}

// Range 30..40 at width 10 fades over one percent point at each end. The
// cosine of the colour mixer takes sin(π rounded to real32) = -8.74e-8, one
// unit below 0.5 once halved and added; in double the sine of π is 1.2e-16.
INSTANTIATE_TEST_SUITE_P(
  RangeMixer, FadeWeight,
  ::testing::Values(FadeCase{"MiddleOfTheRange", {30, 40}, 35, kCosineSingle, 1, 0},
                    FadeCase{"InsideBeforeTheUpperFade", {30, 40}, 38.5f, kLinear, 1, 0},
                    FadeCase{"UpperFadeHalfwayLinear", {30, 40}, 39.5f, kLinear, 0.5f, 0.5f},
                    FadeCase{"UpperFadeHalfwayCosineSingle", {30, 40}, 39.5f, kCosineSingle,
                             std::nextafter(0.5f, 0.0f), 0.5f},
                    FadeCase{"UpperFadeHalfwayCosineDouble", {30, 40}, 39.5f, kCosineDouble, 0.5f, 0.5f},
                    FadeCase{"UpperFadeThreeQuartersLinear", {30, 40}, 39.75f, kLinear, 0.25f, 0.75f},
                    FadeCase{"OnTheUpperBoundLinear", {30, 40}, 40, kLinear, 0, 1},
                    FadeCase{"OnTheUpperBoundCosineSingle", {30, 40}, 40, kCosineSingle, 0, 1},
                    FadeCase{"OnTheUpperBoundCosineDouble", {30, 40}, 40, kCosineDouble, 0, 1},
                    FadeCase{"LowerFadeHalfwayLinear", {30, 40}, 30.5f, kLinear, 0.5f, 0.5f},
                    FadeCase{"LowerFadeHalfwayCosineSingle", {30, 40}, 30.5f, kCosineSingle, 0.5f, 0.5f},
                    FadeCase{"LowerFadeHalfwayCosineDouble", {30, 40}, 30.5f, kCosineDouble, 0.5f, 0.5f},
                    FadeCase{"OnTheLowerBoundCosine", {30, 40}, 30, kCosineDouble, 0, 0},
                    FadeCase{"InsideAfterTheLowerFade", {30, 40}, 31.5f, kLinear, 1, 1},
                    FadeCase{"HalfTheRangeWide", {30, 40}, 37.5f, {50, true, FadeSine::SinglePrecision}, 0.5f, 0.5f},
                    FadeCase{"NoUpperFadeAtHundred", {90, 100}, 100, kLinear, 1, 0},
                    FadeCase{"LowerFadeBelowHundred", {90, 100}, 90.5f, kLinear, 0.5f, 0.5f},
                    FadeCase{"NoLowerFadeAtZero", {0, 10}, 0, kLinear, 1, 0},
                    FadeCase{"UpperFadeAboveZero", {0, 10}, 9.5f, kLinear, 0.5f, 0.5f},
                    FadeCase{"ZeroWidthOnTheBound", {30, 40}, 40, {0, true, FadeSine::SinglePrecision}, 1, 0},
                    FadeCase{"NegativeWidthInTheFade", {30, 40}, 39.5f, {-10, true, FadeSine::SinglePrecision}, 1, 0},
                    FadeCase{"EmptyRangeWhoseMiddleOverflows", {-3e38f, -3e38f}, -3e38f, kCosineSingle, 1, 0},
                    FadeCase{"SinglePointRange", {50, 50}, 50, kLinear, 1, 0}),
  NamedAfterCase());

TEST(FadeWeight, CosineCurveFollowsTheHalfPeriodAcrossTheFade)
{
  // 0.5 + 0.5 sin(e π + π/2) = 0.5 + 0.5 cos(e π); a sine in single
  // precision may differ from the double one by one real32 unit.
  for (const real32 percent : {39.1f, 39.25f, 39.6f, 39.9f})
  {
    // With a fade width of 1 the edge is the fraction already crossed toward 40; the
    // double-precision cosine is the reference.
    const real64 edge = 1 - (40.0 - percent) / 1.0;
    const real64 expected = 0.5 + 0.5 * std::cos(edge * 3.14159265358979323846);
    const real32 single = FadeOf({30, 40}, percent, kCosineSingle).weight;
    const real32 twin = FadeOf({30, 40}, percent, kCosineDouble).weight;
    EXPECT_NEAR(twin, expected, 1e-6) << percent;
    // The tolerance is two real32 epsilons, about 2.4e-7, on weights of at most 1.
    EXPECT_LE(std::fabs(single - twin), 2 * std::numeric_limits<real32>::epsilon()) << percent;
  }
}

TEST(SpreadRanges, SpreadsHundredOverThePresentChildrenAndLeavesTheOthers)
{
  // The default ranges are ten wide per slot, as the untouched slots 2 and 9 show.
  TMixerRanges ranges = DefaultMixerRanges();
  std::array<bool, kRangeCount> present{};
  present[0] = present[3] = present[5] = true;
  // Three children split 100 with truncated bounds: 100 / 3 = 33.3 becomes 33, 200 / 3 = 66.7
  // becomes 66, and the last range ends at 100.
  SpreadRanges(ranges, present);
  TMixerRanges expected = DefaultMixerRanges();
  expected[0] = {0, 33};
  expected[3] = {33, 66};
  expected[5] = {66, 100};
  EXPECT_EQ(ranges, expected);

  present.fill(true);
  present[9] = present[2] = present[4] = false;
  SpreadRanges(ranges, present);
  // Seven children: each bound is 100 k / 7 truncated, so 300 / 7 = 42.86 gives 42; the absent
  // slots 2 and 9 keep their defaults.
  const TVector2 sevenths[] = {{0, 14}, {14, 28}, {28, 42}, {42, 57}, {57, 71}, {71, 85}, {85, 100}};
  const std::size_t spread[] = {0, 1, 3, 5, 6, 7, 8};
  for (std::size_t k = 0; k < std::size(spread); ++k)
    EXPECT_EQ(ranges[spread[k]], sevenths[k]) << k;
  EXPECT_EQ(ranges[2], (TVector2{20, 30}));
  EXPECT_EQ(ranges[9], (TVector2{90, 100}));
}

TEST(SpreadRanges, WithoutChildrenChangesNothing)
{
  TMixerRanges ranges = DefaultMixerRanges();
  ranges[4] = {-1, 7};
  const TMixerRanges before = ranges;
  // With no child present even an odd range such as -1..7 stays as it is.
  SpreadRanges(ranges, {});
  EXPECT_EQ(ranges, before);
}

TEST(ColorGreyPercent, TruncatesHundredTimesTheLuminanceInDouble)
{
  // 0.3 + 0.59 + 0.11 is 0.9999999999999999 in double.
  EXPECT_EQ(ColorGreyPercent({1, 1, 1, 1}), 99);
  // Grey 0.5 gives 49.99… truncated to 49, and alpha is ignored; {0.2, 0.4, 0.6} gives 6 + 23.6 +
  // 6.6 = 36.2, then 36.
  EXPECT_EQ(ColorGreyPercent({0.5f, 0.5f, 0.5f, 0}), 49);
  EXPECT_EQ(ColorGreyPercent({1, 0, 0, 0}), 30);
  EXPECT_EQ(ColorGreyPercent({0, 1, 0, 0}), 59);
  EXPECT_EQ(ColorGreyPercent({0.2f, 0.4f, 0.6f, 0}), 36);
  EXPECT_EQ(ColorGreyPercent({-1, 0, 0, 0}), -30) << "toward zero";
  EXPECT_EQ(ColorGreyPercent({}), 0);
  // The host writes the colour unchecked: no grey there, and a defined percent.
  constexpr int32 kLowest = std::numeric_limits<int32>::min();
  // NaN and products beyond the int32 range, such as 100 × 0.3 × 3e38, give the lowest int32.
  EXPECT_EQ(ColorGreyPercent({kNaN, 0, 0, 0}), kLowest);
  EXPECT_EQ(ColorGreyPercent({3e38f, 0, 0, 0}), kLowest);
  EXPECT_EQ(ColorGreyPercent({0, -3e38f, 0, 0}), kLowest);
}

} // namespace
