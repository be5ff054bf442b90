/*
 * Checks the Fresnel coefficient tables: samples spaced pi/1023 apart from 0 to pi, filling them
 * from the s and p reflectance functions, and LookupCoefficient. LookupCoefficient interpolates
 * between neighbouring samples and mixes the two polarisations by a 0 to 100 weight. RampTables
 * give every sample a known value, so each lookup can be checked by hand.
 */
#include "fresnel/CoefficientTables.h"

#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "fresnel/FresnelOptics.h"

namespace {

// Tables whose samples are their own index scaled: p = i / 1000, s = 2 i / 1000.
struct RampTables
{
  RampTables()
  {
    for (std::size_t i = 0; i < kCoefficientSampleCount; ++i)
    {
      p[i] = static_cast<real32>(i) / 1000;
      s[i] = 2 * static_cast<real32>(i) / 1000;
    }
  }
  TCoefficientTable p{};
  TCoefficientTable s{};
};

// Turns a fractional sample position into its angle. For example, 100.25 becomes 100.25 × pi /
// 1023, a quarter of the way from sample 100 to sample 101.
real32 AngleOfPosition(double position)
{
  return static_cast<real32>(position * std::numbers::pi / 1023);
}

TEST(CoefficientTables, SamplesRunFromHeadOnToPi)
{
  EXPECT_EQ(SampleAngle(0), 0.0f);
  EXPECT_EQ(SampleAngle(1023), std::numbers::pi_v<real32>);
  EXPECT_EQ(SampleAngle(1), static_cast<real32>(std::numbers::pi / 1023));
}

TEST(CoefficientTables, FillStoresTheRealPartsOfBothPolarisations)
{
  const TFresnelMedia glass{1, 0, 1, 1.5f, 0, 1};
  TCoefficientTable s{};
  TCoefficientTable p{};
  FillCoefficientTables(glass, ReflectanceS, ReflectanceP, s, p);
  for (const std::size_t i : {std::size_t{0}, std::size_t{300}, std::size_t{1023}})
  {
    // Only the real part of each complex reflectance is stored, checked at the first, a middle and
    // the last sample.
    EXPECT_EQ(s[i], ReflectanceS(glass, {SampleAngle(i), 0}).re) << i;
    EXPECT_EQ(p[i], ReflectanceP(glass, {SampleAngle(i), 0}).re) << i;
  }
}

TEST(CoefficientTables, LookupMixesThePolarisationsOfTheInterpolatedSamples)
{
  const RampTables ramp;
  // A quarter of the way from sample 100 to 101: p 0.10025, s 0.2005.
  const real32 angle = AngleOfPosition(100.25);
  // The weight is the share of s: 0 gives p alone (0.10025), 100 gives s alone (0.2005), and 50
  // gives their mean.
  EXPECT_NEAR(LookupCoefficient(ramp.s, ramp.p, 50, angle), 0.5 * 0.10025 + 0.5 * 0.2005, 1e-6);
  EXPECT_NEAR(LookupCoefficient(ramp.s, ramp.p, 0, angle), 0.10025, 1e-6);
  EXPECT_NEAR(LookupCoefficient(ramp.s, ramp.p, 100, angle), 0.2005, 1e-6);
}

TEST(CoefficientTables, AnInterpolationBeyondOneTakesTheNearestSample)
{
  TCoefficientTable p{};
  TCoefficientTable s{};
  p[10] = s[10] = 0.5f;
  p[11] = s[11] = 1.5f;
  // Between 0.5 and 1.5, position 10.4 interpolates to 0.5 + 0.4 × 1.0 = 0.9. Position 10.6, and
  // 10.4 with the far sample at -1.5, return a sample as it stands.
  EXPECT_NEAR(LookupCoefficient(s, p, 50, AngleOfPosition(10.4)), 0.9, 1e-5);
  EXPECT_EQ(LookupCoefficient(s, p, 50, AngleOfPosition(10.6)), 1.5f);
  p[11] = s[11] = -1.5f;
  EXPECT_EQ(LookupCoefficient(s, p, 50, AngleOfPosition(10.4)), 0.5f);
}

TEST(CoefficientTables, AnglesOffTheTablesReadTheirEnds)
{
  const RampTables ramp;
  const real32 pi = std::numbers::pi_v<real32>;
  // The ramp's last p sample is 1023 / 1000 = 1.023, and angles at or past pi read it. Negative
  // and NaN angles read sample 0.
  EXPECT_NEAR(LookupCoefficient(ramp.s, ramp.p, 0, pi + 0.5f), 1.023, 1e-6);
  EXPECT_NEAR(LookupCoefficient(ramp.s, ramp.p, 0, pi), 1.023, 1e-6);
  EXPECT_EQ(LookupCoefficient(ramp.s, ramp.p, 0, -1), 0.0f);
  EXPECT_EQ(LookupCoefficient(ramp.s, ramp.p, 0, std::numeric_limits<real32>::quiet_NaN()), 0.0f);
}

TEST(CoefficientTables, RoundHalfUpRoundsHalvesUpFromTheFloor)
{
  struct Case
  {
    real32 x;
    int32 expected;
  };
  // Besides halves, the cases pin negatives and NaN: -1.3 gives -2, and NaN gives the int32
  // minimum.
  for (const Case c : {Case{0, 0}, Case{2.5f, 3}, Case{2.4999f, 2}, Case{1022.5f, 1023}, Case{7, 7},
                       Case{-1.3f, -2}, Case{std::numeric_limits<real32>::quiet_NaN(), std::numeric_limits<int32>::min()}})
    EXPECT_EQ(RoundHalfUp(c.x), c.expected) << c.x;
}

} // namespace
