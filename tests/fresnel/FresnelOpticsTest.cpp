#include "fresnel/FresnelOptics.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <limits>
#include <numbers>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/Angles.h"
#include "fresnel/CoefficientTables.h"
#include "tests/fresnel/ComplexMatchers.h"

namespace
{
// Crown glass under air, the shader's default media.
constexpr TFresnelMedia kGlassUnderAir{1, 0, 1, 1.5167f, 1e-5f, 1};
constexpr TFresnelMedia kClearGlassUnderAir{1, 0, 1, 1.5167f, 0, 1};

constexpr std::size_t kTableSize = kCoefficientSampleCount;

// The angles the shader's coefficient tables are sampled at.
TComplex TableAngle(std::size_t i)
{
  return {SampleAngle(i), 0};
}

TComplex Degrees(double degrees)
{
  return {static_cast<real32>(degrees * std::numbers::pi / 180), 0};
}

// Unpolarised light: the mean of the s and p reflectances.
double Reflectance(const TFresnelMedia& media, TComplex angle)
{
  return 0.5 * (static_cast<double>(ReflectanceS(media, angle).re) + ReflectanceP(media, angle).re);
}

TEST(FresnelOptics, MediumTwoIsIncidentOnlyAboveTheSinglePrecisionRightAngle)
{
  const TFresnelMedia media{1, 0.25f, 2, 1.5f, 0.75f, 3};
  const TComplex rightAngle{kRightAngleReal32, 0};
  EXPECT_EQ(IncidentIndex(media, rightAngle), (TComplex{1, 0.25f}));
  EXPECT_EQ(TransmittedIndex(media, rightAngle), (TComplex{1.5f, 0.75f}));
  EXPECT_EQ(IncidentPermeability(media, rightAngle), (TComplex{2, 0}));
  EXPECT_EQ(TransmittedPermeability(media, rightAngle), (TComplex{3, 0}));

  // Each part picks its side: for a real angle the real indices and the
  // permeabilities swap while the extinctions stay where they are.
  const TComplex beyond{std::nextafter(kRightAngleReal32, 4.0f), 0};
  EXPECT_EQ(IncidentIndex(media, beyond), (TComplex{1.5f, 0.25f}));
  EXPECT_EQ(TransmittedIndex(media, beyond), (TComplex{1, 0.75f}));
  EXPECT_EQ(IncidentPermeability(media, beyond), (TComplex{3, 0}));
  EXPECT_EQ(TransmittedPermeability(media, beyond), (TComplex{2, 0}));

  const TComplex imaginaryBeyond{0, 2};
  EXPECT_EQ(IncidentIndex(media, imaginaryBeyond), (TComplex{1, 0.75f}));
  EXPECT_EQ(TransmittedIndex(media, imaginaryBeyond), (TComplex{1.5f, 0.25f}));
  EXPECT_EQ(IncidentPermeability(media, imaginaryBeyond), (TComplex{2, 0}));
}

TEST(FresnelOptics, AnAngleThatIsNotANumberReadsMediumOneIncident)
{
  const TFresnelMedia media{1, 0.25f, 2, 1.5f, 0.75f, 3};
  const real32 nan = std::numeric_limits<real32>::quiet_NaN();
  EXPECT_EQ(IncidentIndex(media, {nan, nan}), (TComplex{1, 0.25f}));
  EXPECT_EQ(TransmittedIndex(media, {nan, nan}), (TComplex{1.5f, 0.75f}));
  EXPECT_EQ(IncidentPermeability(media, {nan, 0}), (TComplex{2, 0}));
  EXPECT_EQ(TransmittedPermeability(media, {nan, 0}), (TComplex{3, 0}));
}

TEST(FresnelOptics, FoldedAngleMirrorsEachPartAboveTheRightAngleInDouble)
{
  EXPECT_EQ(FoldedAngle({kRightAngleReal32, 1}), (TComplex{kRightAngleReal32, 1}));
  EXPECT_EQ(FoldedAngle({2, 3}),
            (TComplex{static_cast<real32>(std::numbers::pi - 2), static_cast<real32>(std::numbers::pi - 3)}));
  const real32 pi = std::numbers::pi_v<real32>;
  EXPECT_EQ(FoldedAngle({pi, 0}), (TComplex{static_cast<real32>(std::numbers::pi - static_cast<real64>(pi)), 0}));
}

struct TReflectanceCase
{
  double degrees;
  double expected;
  double tolerance;
};

TEST(FresnelOptics, GlassUnderAirReflectsFromBothSides)
{
  // Head-on, ((n - 1)^2 + k^2) / ((n + 1)^2 + k^2) from either side, to a few real32 roundings.
  const double n = 1.5167;
  const double k = 1e-5;
  const double headOn = ((n - 1) * (n - 1) + k * k) / ((n + 1) * (n + 1) + k * k);
  for (const TReflectanceCase& c : {TReflectanceCase{0, headOn, 1e-6}, TReflectanceCase{60, 0.092, 5e-4},
                                    TReflectanceCase{90, 1, 1e-6}, TReflectanceCase{150, 0.059, 5e-4},
                                    TReflectanceCase{180, headOn, 1e-6}})
    EXPECT_NEAR(Reflectance(kGlassUnderAir, Degrees(c.degrees)), c.expected, c.tolerance) << c.degrees << " degrees";
}

TEST(FresnelOptics, PPolarisedLightIsNotReflectedAtBrewstersAngle)
{
  const TComplex brewster{std::atan(1.5167f), 0};
  EXPECT_LT(ReflectanceP(kGlassUnderAir, brewster).re, 1e-9);
  EXPECT_GT(ReflectanceS(kGlassUnderAir, brewster).re, 0.15);
}

TEST(FresnelOptics, GlassSeenFromBehindReflectsTotallyBeyondTheCriticalAngle)
{
  const double critical = 180 - std::asin(1 / 1.5167) * 180 / std::numbers::pi;  // about 138.75
  for (std::size_t i = kTableSize / 2; i < kTableSize; ++i)
  {
    const TComplex angle = TableAngle(i);
    const double degrees = angle.re * 180 / std::numbers::pi;
    // The extinction lets a little through the evanescent wave close to the critical angle.
    if (degrees < critical - 0.25)
    {
      EXPECT_GT(ReflectanceS(kGlassUnderAir, angle).re, 0.999) << degrees;
      EXPECT_GT(ReflectanceP(kGlassUnderAir, angle).re, 0.999) << degrees;
    }
    else if (degrees > critical + 0.25)
    {
      EXPECT_LT(Reflectance(kGlassUnderAir, angle), 0.9) << degrees;
    }
  }
}

struct TConservationCase
{
  TFresnelMedia media;
  double tolerance = 0;
};

TEST(FresnelOptics, ReflectancePlusTransmittanceIsOneForNonMagneticGlass)
{
  // Clear glass conserves to single precision; an extinction of 1e-5 absorbs
  // up to a few 1e-5 in the evanescent wave from behind.
  for (const TConservationCase& c : {TConservationCase{kClearGlassUnderAir, 1e-6}, TConservationCase{kGlassUnderAir, 1e-4}})
    for (std::size_t i = 0; i < kTableSize; ++i)
    {
      const TComplex angle = TableAngle(i);
      EXPECT_NEAR(ReflectanceS(c.media, angle).re + TransmittanceS(c.media, angle).re, 1, c.tolerance) << i;
      EXPECT_NEAR(ReflectanceP(c.media, angle).re + TransmittanceP(c.media, angle).re, 1, c.tolerance) << i;
    }
}

// The coefficients in double precision from the textbook forms, with the
// same choice of sides and the same permeability-free flow ratio.
struct TReference
{
  double reflectanceS;
  double reflectanceP;
  double transmittanceS;
  double transmittanceP;
};

TReference ReferenceCoefficients(const TFresnelMedia& media, real32 angle)
{
  using Complex = std::complex<double>;
  const bool fromBehind = angle > kRightAngleReal32;
  const Complex ni(fromBehind ? media.fIndex2AtWavelength : media.fIndex1, media.fExtinction1);
  const Complex nt(fromBehind ? media.fIndex1 : media.fIndex2AtWavelength, media.fExtinction2AtWavelength);
  const double mui = fromBehind ? media.fPermeability2 : media.fPermeability1;
  const double mut = fromBehind ? media.fPermeability1 : media.fPermeability2;
  const double incident = fromBehind ? std::numbers::pi - angle : angle;
  const Complex refracted = std::asin(ni / nt * std::sin(incident));
  const Complex a = ni / mui * std::cos(incident);
  const Complex b = nt / mut * std::cos(refracted);
  const Complex c = nt / mut * std::cos(incident);
  const Complex d = ni / mui * std::cos(refracted);
  const Complex flowRatio = nt / ni * std::cos(refracted) / std::cos(incident);
  return {std::norm((a - b) / (a + b)), std::norm((c - d) / (c + d)), (std::norm(2.0 * a / (a + b)) * flowRatio).real(),
          (std::norm(2.0 * a / (c + d)) * flowRatio).real()};
}

TEST(FresnelOptics, MatchesDoublePrecisionCoefficientsForAbsorbingMagneticMedia)
{
  const TFresnelMedia cases[] = {
      kGlassUnderAir,
      {1, 0, 1, 0.121f, 3.5f, 0.999974f},         // a metal under air
      {1.33283f, 1e-5f, 1, 2.93f, 2, 300},        // a strongly magnetic medium under water
      {1.5f, 0.1f, 0.94f, 1.39f, 7.1f, 4.000022f} // absorbing and magnetic on both sides
  };
  // Single-precision angles and arcsines near the critical angle, where the
  // coefficients are steep; relative for the large transmittances of magnetic media.
  const auto tolerance = [](double expected) { return 1e-5 * std::max(1.0, std::abs(expected)); };
  for (const TFresnelMedia& media : cases)
    for (std::size_t i = 0; i < kTableSize; ++i)
    {
      const TComplex angle = TableAngle(i);
      const TReference expected = ReferenceCoefficients(media, angle.re);
      const TReference actual{ReflectanceS(media, angle).re, ReflectanceP(media, angle).re,
                              TransmittanceS(media, angle).re, TransmittanceP(media, angle).re};
      EXPECT_NEAR(actual.reflectanceS, expected.reflectanceS, tolerance(expected.reflectanceS)) << i;
      EXPECT_NEAR(actual.reflectanceP, expected.reflectanceP, tolerance(expected.reflectanceP)) << i;
      EXPECT_NEAR(actual.transmittanceS, expected.transmittanceS, tolerance(expected.transmittanceS)) << i;
      EXPECT_NEAR(actual.transmittanceP, expected.transmittanceP, tolerance(expected.transmittanceP)) << i;
    }
}

bool IsFinite(TComplex z)
{
  return std::isfinite(z.re) && std::isfinite(z.im);
}

TEST(FresnelOptics, VanishingIndicesAndPermeabilitiesGiveFiniteCoefficients)
{
  const TFresnelMedia cases[] = {
      {1, 0, 1, 0, 0, 1},       // n_t = 0: the index ratio divides by 0
      {0, 0, 1, 1.5f, 0, 1},    // n_i = 0: the flow ratio divides by 0
      {1, 0, 1, 1.5f, 0, 0},    // mu_t = 0
      {1, 0, 0, 1.5f, 0, 1},    // mu_i = 0
      {1.5f, 0, 1, 1.5f, 0, -1}, // A + B = 0 head-on
      {0, 0, 0, 0, 0, 0},
  };
  for (const TFresnelMedia& media : cases)
    for (std::size_t i = 0; i < kTableSize; ++i)
    {
      const TComplex angle = TableAngle(i);
      EXPECT_TRUE(IsFinite(ReflectanceS(media, angle))) << i;
      EXPECT_TRUE(IsFinite(ReflectanceP(media, angle))) << i;
      EXPECT_TRUE(IsFinite(TransmittanceS(media, angle))) << i;
      EXPECT_TRUE(IsFinite(TransmittanceP(media, angle))) << i;
    }
  // An index of 0 is the limit of a mirror.
  EXPECT_EQ(Reflectance(cases[0], Degrees(30)), 1);
}

struct TDispersionCase
{
  real32 wavelength;
  real32 expected;
  double tolerance;
};

TEST(IndexAtWavelength, FollowsTheDispersionOfCrownGlass)
{
  // Tolerances are half a unit in the last digit given for each value.
  for (const TDispersionCase& c : {TDispersionCase{589.3f, 1.516726f, 5e-7}, TDispersionCase{400, 1.5321f, 5e-5},
                                   TDispersionCase{700, 1.5127f, 5e-5}})
    EXPECT_NEAR(IndexAtWavelength(c.wavelength, 1.51673f, 0.017f), c.expected, c.tolerance) << c.wavelength;
}

TEST(IndexAtWavelength, LeavesTheBaseWithoutDispersionOrInsideTheGlassAbsorptionBands)
{
  for (const real32 wavelength : {300.0f, 589.3f, 1000.0f})
    EXPECT_EQ(IndexAtWavelength(wavelength, 1.51673f, 0), 1.51673f) << wavelength;
  // Just short of the resonances at 77.5 nm and 10.18 um the glass index squared is negative.
  for (const real32 wavelength : {77.0f, 10000.0f})
    EXPECT_EQ(IndexAtWavelength(wavelength, 1.51673f, 0.017f), 1.51673f) << wavelength;
}

TEST(IndexAtWavelength, AWavelengthWhoseSquareOverflowsReadsTheFarInfraredLimit)
{
  const real32 farInfrared = IndexAtWavelength(1e19f, 1.5f, 1);
  EXPECT_TRUE(std::isfinite(farInfrared));
  for (const real32 wavelength : {1e20f, -1e30f, std::numeric_limits<real32>::max()})
    EXPECT_EQ(IndexAtWavelength(wavelength, 1.5f, 1), farInfrared) << wavelength;
}
}  // namespace
