#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "shaders/Spoke.h"
#include "tests/BlockCompare.h"
#include "tests/CaseNames.h"
#include "tests/integration/ShaderHarness.h"

namespace {

class SpokeShader : public ShaderHarness
{
protected:
  SpokeShader() : spoke(Create(kSpokeClassId)) {}

  TSpokeParameters& Block() { return spoke.Parameters<TSpokeParameters>(); }

  void ParametersChanged() { EXPECT_EQ(spoke.Exchanger().ParametersChanged(), MC_S_OK); }

  real32 ValueAt(real32 u, real32 v) { return ValueAtUV(spoke, u, v); }

  // The value at `radius` from the centre, in the direction whose angle is
  // `degrees` before rotation: 0 points along -v, 90 along -u, 180 along +v.
  real32 ValueToward(real64 degrees, real64 radius)
  {
    const real64 radians = degrees * std::numbers::pi / 180;
    return ValueAt(static_cast<real32>(Block().fCenterU - radius * std::sin(radians)),
                   static_cast<real32>(Block().fCenterV - radius * std::cos(radians)));
  }

  HostShaderObject& spoke;
};

} // namespace

TEST_F(SpokeShader, StartsWithItsDefaults)
{
  const TSpokeParameters& block = Block();
  EXPECT_EQ(block.fCenterU, 0.5f);
  EXPECT_EQ(block.fCenterV, 0.5f);
  EXPECT_EQ(block.fIntensity, 1.0f);
  EXPECT_EQ(block.fSpokeWidth, 30.0f);
  EXPECT_EQ(block.fSpokeCount, 4);
  EXPECT_EQ(block.fRotation, 0);
  EXPECT_EQ(block.fTaper, 0.0f);
  EXPECT_EQ(block.fSoftness, 0.2f);
  EXPECT_EQ(block.fInnerRadius, 0.02f);
  EXPECT_EQ(block.fOuterRadius, 1.0f);
  EXPECT_EQ(block.fFadeInRadius, 0.1f);
  EXPECT_EQ(block.fFadeOutRadius, 0.5f);
  EXPECT_FALSE(block.fConstantWidth);
  EXPECT_FALSE(block.fFillCenter);
}

TEST_F(SpokeShader, DrawsFromConstructionAndRederivesOnlyWhenParametersChange)
{
  EXPECT_EQ(ValueAt(0.7f, 0.7f), 1.0f) << "a new component draws its default spokes";
  Block().fSpokeCount = 8;
  EXPECT_EQ(ValueAt(0.7f, 0.7f), 1.0f) << "the period is derived only when the parameters change";
  ParametersChanged();
  EXPECT_EQ(ValueAt(0.7f, 0.7f), 0.0f) << "eight spokes leave the diagonal between two of them";
  EXPECT_EQ(ValueToward(22.5, 0.3), 1.0f);
}

namespace {

using case_names::PrintTo;

struct SpokeCase
{
  const char* name;
  void (*adjust)(TSpokeParameters&);
  real64 degrees;
  real64 radius;
  real32 expected;
  // The point's UV coordinates are rounded to real32: its radius and angle
  // are off by a few units in the last place, and the values that depend on
  // them continuously with them.
  real32 tolerance;
};

void Defaults(TSpokeParameters&) {}

void ConstantWidth(TSpokeParameters& block)
{
  block.fConstantWidth = true;
}

void ConstantWidthFilled(TSpokeParameters& block)
{
  block.fConstantWidth = true;
  block.fFillCenter = true;
}

// Hard edges and no fade-in beyond the inner radius: a point is in a spoke
// with 1 or outside it with 0.
void ConstantWidthHard(TSpokeParameters& block)
{
  block.fConstantWidth = true;
  block.fSoftness = 0;
  block.fFadeInRadius = block.fInnerRadius;
}

void TaperedHard(TSpokeParameters& block)
{
  block.fTaper = 50;
  block.fSoftness = 0;
}

void FadeOutAtTheOuterRadius(TSpokeParameters& block)
{
  block.fFadeOutRadius = block.fOuterRadius;
}

void FadeOutBeyondTheOuterRadius(TSpokeParameters& block)
{
  block.fFadeOutRadius = 1.2f;
}

// Radii so far apart that their span overflows real32.
void FadeInOverHugeSpan(TSpokeParameters& block)
{
  block.fIntensity = 2;
  block.fInnerRadius = -3e38f;
  block.fFadeInRadius = 3e38f;
}

// The half-width, in degrees, that the constant linear width of width 30
// (0.02618) leaves at `radius`: asin(0.2618) / 2 at radius 0.1.
real64 HalfWidthAt(real64 radius)
{
  const real64 linearWidth = 1.5 * std::numbers::pi / 180;
  return std::asin(linearWidth / radius) * 90 / std::numbers::pi;
}

class SpokeValues : public SpokeShader, public ::testing::WithParamInterface<SpokeCase>
{
};

} // namespace

TEST_P(SpokeValues, AtAPoint)
{
  GetParam().adjust(Block());
  ParametersChanged();
  const real32 value = ValueToward(GetParam().degrees, GetParam().radius);
  if (GetParam().tolerance == 0)
    EXPECT_EQ(value, GetParam().expected);
  else
    EXPECT_NEAR(value, GetParam().expected, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(
  Cases, SpokeValues,
  ::testing::Values(
    // Four spokes of 30 degrees along the diagonals.
    SpokeCase{"OnTheCentreLine", Defaults, 225, 0.3, 1.0f, 0},
    SpokeCase{"EachDiagonal45", Defaults, 45, 0.3, 1.0f, 1e-6f},
    SpokeCase{"EachDiagonal135", Defaults, 135, 0.3, 1.0f, 1e-6f},
    SpokeCase{"EachDiagonal315", Defaults, 315, 0.3, 1.0f, 1e-6f},
    SpokeCase{"BetweenSpokes", Defaults, 180, 0.3, 0.0f, 0},
    SpokeCase{"FadingIn", Defaults, 225, 0.05, static_cast<real32>((0.05 - 0.02) / (0.1 - 0.02)), 1e-6f},
    // The angle 58 in the period is 13/15 of the half-width out, past the
    // soft edge's start at 0.8.
    SpokeCase{"OnTheSoftEdge", Defaults, 238, 0.3, static_cast<real32>(1 - (13.0 / 15 - 0.8) / 0.2), 1e-5f},
    SpokeCase{"InsideTheInnerRadius", Defaults, 225, 0.015, 0.0f, 0},
    SpokeCase{"FadingOut", Defaults, 225, 0.75, static_cast<real32>((1 - 0.75) / (1 - 0.5)), 1e-6f},
    SpokeCase{"AtTheOuterRadius", Defaults, 225, 1.0, 0.0f, 1e-6f},
    SpokeCase{"PastTheOuterRadiusIsNotNegative", Defaults, 225, 1.2, 0.0f, 0},
    SpokeCase{"PastTheWindow", Defaults, 225, 1.5, 0.0f, 0},
    SpokeCase{"FadeOutEqualToOuterWithin", FadeOutAtTheOuterRadius, 225, 0.9, 1.0f, 0},
    SpokeCase{"FadeOutEqualToOuterPast", FadeOutAtTheOuterRadius, 225, 1.2, 0.0f, 0},
    SpokeCase{"FadeOutBeyondOuterKeepsItsPositiveFactor", FadeOutBeyondTheOuterRadius, 225, 1.3,
              static_cast<real32>((1 - 1.3) / (1 - 1.2)), 1e-5f},
    SpokeCase{"FadeInOverASpanBeyondReal32", FadeInOverHugeSpan, 225, 0.3,
              static_cast<real32>(2 * (0.3 + 3e38) / 6e38), 1e-6f},
    // Tapering: 30 - 0.3 × 50 = 15 degrees wide at radius 0.3.
    SpokeCase{"TaperedInside", TaperedHard, 225 + 7, 0.3, 1.0f, 0},
    SpokeCase{"TaperedOutside", TaperedHard, 225 + 8, 0.3, 0.0f, 0},
    SpokeCase{"TaperedWiderNearTheCentre", TaperedHard, 225 + 8, 0.12, 1.0f, 0},
    // Constant linear width: nearer the centre than it there is no angle.
    SpokeCase{"NearerThanTheWidth", ConstantWidth, 225, 0.025, 0.0f, 0},
    SpokeCase{"NearerThanTheWidthFilled", ConstantWidthFilled, 0, 0.025, 1.0f, 0},
    SpokeCase{"FilledInsideTheInnerRadius", ConstantWidthFilled, 0, 0.01, 1.0f, 0},
    SpokeCase{"ConstantWidthInsideAt01", ConstantWidthHard, 225 + HalfWidthAt(0.1) - 0.1, 0.1, 1.0f, 0},
    SpokeCase{"ConstantWidthOutsideAt01", ConstantWidthHard, 225 + HalfWidthAt(0.1) + 0.1, 0.1, 0.0f, 0},
    SpokeCase{"ConstantWidthInsideAt02", ConstantWidthHard, 225 - HalfWidthAt(0.2) + 0.1, 0.2, 1.0f, 0},
    SpokeCase{"ConstantWidthOutsideAt02", ConstantWidthHard, 225 - HalfWidthAt(0.2) - 0.1, 0.2, 0.0f, 0}),
  NamedAfterCase());

TEST_F(SpokeShader, TheCentreItselfIsZeroEvenWhenFilled)
{
  EXPECT_EQ(ValueAt(0.5f, 0.5f), 0.0f);
  Block().fConstantWidth = true;
  Block().fFillCenter = true;
  EXPECT_EQ(ValueAt(0.5f, 0.5f), 0.0f);
}

TEST_F(SpokeShader, OffsetsTooSmallToSquareAreNearerThanAnyWidth)
{
  Block().fCenterU = 0;
  Block().fCenterV = 0;
  Block().fConstantWidth = true;
  Block().fFillCenter = true;
  EXPECT_EQ(ValueAt(1e-30f, 0), 1.0f);
  Block().fSpokeWidth = -30;
  EXPECT_EQ(ValueAt(1e-30f, 0), 0.0f);
  EXPECT_EQ(ValueAt(0.022f, 0), 0.0f) << "a negative width draws no spoke";
}

TEST_F(SpokeShader, RotationsBelowZeroKeepEverySpokeWhole)
{
  std::vector<real32> unturned;
  for (const real64 offset : {-14.0, -8.0, 0.0, 8.0, 14.0})
    unturned.push_back(ValueToward(45 + offset, 0.3));
  ASSERT_GT(unturned.front(), 0.0f);

  // Each of these turns the diagonal spokes onto the axes.
  for (const int32 rotation : {45, -45, -135, -405})
  {
    Block().fRotation = rotation;
    for (const real64 axis : {0.0, 90.0, 180.0, 270.0})
    {
      std::size_t index = 0;
      for (const real64 offset : {-14.0, -8.0, 0.0, 8.0, 14.0})
        EXPECT_NEAR(ValueToward(std::fmod(axis + offset + 360, 360), 0.3), unturned[index++], 1e-4f)
          << "rotation " << rotation << ", axis " << axis << ", offset " << offset;
    }
  }
}

// The diagonal point's angle is exactly 225, so a rotation puts it exactly on
// a bound of the spoke whose centre line is at 45 in the period.
TEST_F(SpokeShader, HardEdgesIncludeTheUpperBoundAtItsLimitOnly)
{
  Block().fSoftness = 0;
  ParametersChanged();
  const std::vector<std::pair<int32, real32>> cases{{-16, 0}, {-15, 0}, {-14, 1}, {14, 1}, {15, 0}, {16, 0}};
  for (const auto& [rotation, expected] : cases)
  {
    Block().fRotation = rotation;
    EXPECT_EQ(ValueAt(0.7f, 0.7f), expected) << "rotation " << rotation;
  }
}

// A spoke narrower than the spacing of real32 angles near 45: its rounded
// upper bound lies almost two half-widths from the centre line. Points just
// off the +v direction, turned onto 45, reach the angles up to that bound.
TEST_F(SpokeShader, ASpokeNarrowerThanTheAnglesRoundingStaysWithinItsIntensity)
{
  Block().fCenterU = 0;
  Block().fCenterV = 0;
  Block().fRotation = -135;
  Block().fSpokeWidth = 4e-6f;
  for (const real32 softness : {0.2f, 0.0f})
  {
    Block().fSoftness = softness;
    ParametersChanged();
    std::size_t inSpoke = 0;
    for (int step = 0; step < 40; ++step)
    {
      const real32 value = ValueAt(static_cast<real32>(step) * 1e-9f, 0.3f);
      EXPECT_GE(value, 0.0f) << "softness " << softness << ", step " << step;
      EXPECT_LE(value, 1.0f) << "softness " << softness << ", step " << step;
      inSpoke += value > 0 ? 1 : 0;
    }
    EXPECT_GT(inSpoke, 0u) << "softness " << softness;
  }
}

TEST_F(SpokeShader, NoSpokesWithoutAPositiveCount)
{
  for (const int32 count : {0, -4})
  {
    Block().fSpokeCount = count;
    ParametersChanged();
    for (real64 degrees = 0; degrees < 360; degrees += 7.5)
      EXPECT_EQ(ValueToward(degrees, 0.3), 0.0f) << "count " << count << ", angle " << degrees;
  }
}

TEST_F(SpokeShader, ComparesEveryField)
{
  HostShaderObject& other = Create(kSpokeClassId);
  using Parameters = TSpokeParameters;
  ExpectEveryFieldCompared<Parameters>(spoke, other,
                                       {
                                         {"fCenterU", [](Parameters& b) { b.fCenterU = 0.4f; }},
                                         {"fCenterV", [](Parameters& b) { b.fCenterV = 0.4f; }},
                                         {"fIntensity", [](Parameters& b) { b.fIntensity = 0.9f; }},
                                         {"fSpokeWidth", [](Parameters& b) { b.fSpokeWidth = 20; }},
                                         {"fSpokeCount", [](Parameters& b) { b.fSpokeCount = 5; }},
                                         {"fRotation", [](Parameters& b) { b.fRotation = 1; }},
                                         {"fTaper", [](Parameters& b) { b.fTaper = 1; }},
                                         {"fSoftness", [](Parameters& b) { b.fSoftness = 0.3f; }},
                                         {"fInnerRadius", [](Parameters& b) { b.fInnerRadius = 0.03f; }},
                                         {"fOuterRadius", [](Parameters& b) { b.fOuterRadius = 0.9f; }},
                                         {"fFadeInRadius", [](Parameters& b) { b.fFadeInRadius = 0.2f; }},
                                         {"fFadeOutRadius", [](Parameters& b) { b.fFadeOutRadius = 0.6f; }},
                                         {"fConstantWidth", [](Parameters& b) { b.fConstantWidth = true; }},
                                         {"fFillCenter", [](Parameters& b) { b.fFillCenter = true; }},
                                       });
}
