#include "fresnel/Illuminant.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "fresnel/SpectralLookup.h"
#include "tests/CaseNames.h"

namespace {

constexpr TIlluminant Preset(real32 temperature)
{
  return {temperature, false};
}

constexpr TIlluminant Entered(real32 temperature)
{
  return {temperature, true};
}

// Every 0.05 nm across the tables' range.
template <typename Check>
void ForEachWavelength(Check&& check)
{
  for (int step = 0; step <= 8900; ++step)
    check(380.0f + 0.05f * static_cast<real32>(step));
}

// The lowest positive and the highest temperatures whose white point the
// blackbody formula gives finite.
constexpr real32 kLowestTemperature = 94.1694031f;
constexpr real32 kHighestTemperature = 1.57097465e20f;

// The blackbody ratio as its formula stands, at any temperature:
// K (e^(A/T + C/λ) − e^(C/λ) − e^(A/T) + 1) / (e^(c2/(λT)) − 1), λT in real32.
real32 FormulaRatio(real32 wavelength, real32 temperature)
{
  const double e = 2.718281828459;
  const double a = 25924.1 / temperature;
  const double c = 2213.52 / wavelength;
  const double b = 14387900.0 / static_cast<double>(wavelength * temperature);
  return static_cast<real32>(0.0188807 * (std::pow(e, a + c) - std::pow(e, c) - std::pow(e, a) + 1) /
                             (std::pow(e, b) - 1));
}

// The white point summed from the formula's ratio, every 0.1 nm of a real32
// wavelength from 380 nm to 825 nm, in real32 sums.
TColorxyY FormulaWhite(TIlluminant illuminant)
{
  real32 sumX = 0;
  real32 sumY = 0;
  real32 sumZ = 0;
  for (real32 wavelength = 380; static_cast<double>(wavelength) <= 825;
       wavelength = static_cast<real32>(static_cast<double>(wavelength) + 0.1))
  {
    real32 power = FormulaRatio(wavelength, illuminant.fTemperature);
    if (!illuminant.fCustomTemperature)
      power *= SpectrumAt(D65Array, wavelength);
    sumX += SpectrumAt(XBar, wavelength) * power;
    sumY += SpectrumAt(YBar, wavelength) * power;
    sumZ += SpectrumAt(ZBar, wavelength) * power;
  }
  const real32 total = sumX + sumY + sumZ;
  return {sumX / total, sumY / total, 1};
}

bool IsFinite(const TColorxyY& white)
{
  return std::isfinite(white.x) && std::isfinite(white.y);
}

TColorxyY WhiteAt(TIlluminant illuminant)
{
  return IlluminantWhitePoint(TColorSystem::kSRGB, illuminant).fWhite;
}

} // namespace

TEST(IlluminantPower, IsAboutOneAt555NanometresForAnyTemperature)
{
  // The blackbody ratio is within 1e-4 of 1 at 555 nm, and D65 is 1 there but
  // for the interpolation between the samples either side of 555 nm.
  constexpr real32 kTolerance = 1e-4f;
  for (const real32 temperature : {1000.0f, 3000.0f, 6500.0f, 9300.0f, 25000.0f}) {
    EXPECT_NEAR(IlluminantPower(555.0f, Preset(temperature)), 1.0f, kTolerance) << temperature;
    EXPECT_NEAR(IlluminantPower(555.0f, Entered(temperature)), 1.0f, kTolerance) << temperature;
  }
}

TEST(IlluminantPower, IsD65ForThe6500KelvinPreset)
{
  ForEachWavelength([](real32 wavelength) {
    const real32 d65 = SpectrumAt(D65Array, wavelength);
    EXPECT_NEAR(IlluminantPower(wavelength, Preset(6500.0f)), d65, 1e-4f * d65) << wavelength;
  });
}

TEST(IlluminantPower, IsFlatForAnEntered6500Kelvin)
{
  ForEachWavelength([](real32 wavelength) {
    EXPECT_NEAR(IlluminantPower(wavelength, Entered(6500.0f)), 1.0f, 1e-4f) << wavelength;
  });
}

TEST(IlluminantPower, TiltsTowardsRedForLowerTemperatures)
{
  EXPECT_GT(IlluminantPower(700.0f, Entered(3000.0f)), 2.0f);
  EXPECT_LT(IlluminantPower(400.0f, Entered(3000.0f)), 0.5f);
  EXPECT_LT(IlluminantPower(700.0f, Entered(9300.0f)), 1.0f);
}

// Past the white's last sample, 824.93164 nm, the formula leaves real32 a
// little above the lowest temperature and a little below the highest; the
// power there is the largest real32 of its sign.
TEST(IlluminantPower, StaysFiniteAtTheRedEndNearTheLimits)
{
  constexpr real32 kLargest = std::numeric_limits<real32>::max();
  EXPECT_EQ(FormulaRatio(825.0f, kLowestTemperature), std::numeric_limits<real32>::infinity());
  EXPECT_EQ(IlluminantPower(825.0f, Entered(kLowestTemperature)), kLargest);
  EXPECT_TRUE(std::isfinite(IlluminantPower(825.0f, Preset(kLowestTemperature))));
  // Near the highest the denominator e^x − 1 cancels to 0 under a numerator
  // that is rounding noise below 0.
  EXPECT_EQ(IlluminantPower(825.0f, Entered(kHighestTemperature)), -kLargest);
  EXPECT_TRUE(std::isfinite(IlluminantPower(825.0f, Preset(kHighestTemperature))));
  // From 94.1852036 K the formula's power at 825 nm is finite, and is the power.
  EXPECT_EQ(IlluminantPower(825.0f, Entered(94.1852036f)), FormulaRatio(825.0f, 94.1852036f));
  EXPECT_LT(IlluminantPower(825.0f, Entered(94.1852036f)), std::numeric_limits<real32>::max());
}

TEST(IlluminantPower, TakesTemperaturesBeyondTheLimitsAsTheNearestLimit)
{
  for (const real32 wavelength : {380.0f, 555.0f, 700.0f, 825.0f}) {
    for (const TIlluminant lowest : {Entered(kLowestTemperature), Preset(kLowestTemperature)}) {
      const real32 atLowest = IlluminantPower(wavelength, lowest);
      ASSERT_TRUE(std::isfinite(atLowest));
      for (const real32 temperature : {std::nextafter(kLowestTemperature, 0.0f), 50.0f, 1e-30f, 0.0f, -0.0f, -273.15f})
        EXPECT_EQ(IlluminantPower(wavelength, {temperature, lowest.fCustomTemperature}), atLowest)
          << wavelength << ' ' << temperature;
    }
    const real32 atHighest = IlluminantPower(wavelength, Preset(kHighestTemperature));
    ASSERT_TRUE(std::isfinite(atHighest));
    EXPECT_EQ(IlluminantPower(wavelength, Preset(1e30f)), atHighest) << wavelength;
  }
}

TEST(MonochromaticXYZ, ReadsTheNearestEndOutsideTheTables)
{
  for (const TIlluminant illuminant : {Preset(3000.0f), Entered(9300.0f)}) {
    EXPECT_EQ(MonochromaticXYZ(1000.0f, illuminant), MonochromaticXYZ(825.0f, illuminant));
    EXPECT_EQ(MonochromaticXYZ(0.0f, illuminant), MonochromaticXYZ(380.0f, illuminant));
    EXPECT_EQ(MonochromaticXYZ(-20.0f, illuminant), MonochromaticXYZ(380.0f, illuminant));
  }
}

TEST(MonochromaticXYZ, WeighsTheObserverByTheIlluminantsPower)
{
  const TColorXYZ light = MonochromaticXYZ(555.0f, Entered(3000.0f));
  const real32 power = IlluminantPower(555.0f, Entered(3000.0f));
  EXPECT_FLOAT_EQ(light.Y, SpectrumAt(YBar, 555.0f) * power);
  EXPECT_FLOAT_EQ(light.X / light.Y, SpectrumAt(XBar, 555.0f) / SpectrumAt(YBar, 555.0f));
}

struct TWhitePointCase
{
  TIlluminant fIlluminant;
  real32 fX;
  real32 fY;
};

void PrintTo(const TWhitePointCase& c, std::ostream* out)
{
  *out << c.fIlluminant.fTemperature << (c.fIlluminant.fCustomTemperature ? " K entered" : " K preset");
}

std::string CaseName(const TWhitePointCase& c)
{
  return (c.fIlluminant.fCustomTemperature ? "Entered" : "Preset") +
         std::to_string(static_cast<int>(c.fIlluminant.fTemperature)) + 'K';
}

class IlluminantWhitePoints : public testing::TestWithParam<TWhitePointCase>
{};

TEST_P(IlluminantWhitePoints, AreTheIlluminantsChromaticity)
{
  // The reference chromaticities are given to three decimals.
  constexpr real32 kTolerance = 0.0005f;
  const TColorSystem white = IlluminantWhitePoint(TColorSystem::kSRGB, GetParam().fIlluminant);
  EXPECT_NEAR(white.fWhite.x, GetParam().fX, kTolerance);
  EXPECT_NEAR(white.fWhite.y, GetParam().fY, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Presets, IlluminantWhitePoints,
                         testing::Values(TWhitePointCase{Preset(6500.0f), 0.316f, 0.335f},
                                         TWhitePointCase{Preset(3000.0f), 0.437f, 0.413f},
                                         TWhitePointCase{Preset(9300.0f), 0.288f, 0.304f},
                                         TWhitePointCase{Entered(6500.0f), 0.335f, 0.336f}),
                         NamedAfterCase());

TEST(IlluminantWhitePoint, ChangesOnlyTheWhiteChromaticity)
{
  TColorSystem system = TColorSystem::kSRGB;
  system.fWhite.Y = 0.8f;
  TColorSystem white = IlluminantWhitePoint(system, Preset(3000.0f));
  EXPECT_NE(white.fWhite.x, system.fWhite.x);
  EXPECT_NE(white.fWhite.y, system.fWhite.y);
  white.fWhite = system.fWhite;
  // Bit for bit: every other field is kept exactly.
  EXPECT_EQ(std::memcmp(&white, &system, sizeof system), 0); // NOLINT(bugprone-suspicious-memory-comparison)
}

TEST(IlluminantWhitePoint, IsFiniteForAnyTemperature)
{
  for (const real32 temperature : {0.0f, -100.0f, 1e-30f, 1e20f, 1e30f, -3e38f, 3e38f}) {
    for (const bool entered : {false, true})
      EXPECT_TRUE(IsFinite(WhiteAt({temperature, entered}))) << temperature << (entered ? " entered" : " preset");
  }
}

// From the lowest to the highest temperature the white is the formula's, and
// moves with the temperature; beyond them, down to 0 K, the formula's white
// is not finite, and the white is that of the nearest limit.
TEST(IlluminantWhitePoint, IsTheFormulasWhereverThatIsFinite)
{
  const real32 justAboveLowest = std::nextafter(kLowestTemperature, 100.0f);
  const real32 justBelowLowest = std::nextafter(kLowestTemperature, 0.0f);
  const real32 justBelowHighest = std::nextafter(kHighestTemperature, 0.0f);
  const real32 justAboveHighest = std::nextafter(kHighestTemperature, 1e30f);
  for (const bool entered : {false, true}) {
    SCOPED_TRACE(entered ? "entered" : "preset");
    for (const real32 temperature : {kLowestTemperature, justAboveLowest, 97.0f, 100.0f, justBelowHighest,
                                     kHighestTemperature}) {
      const TColorxyY formula = FormulaWhite({temperature, entered});
      ASSERT_TRUE(IsFinite(formula)) << temperature;
      EXPECT_EQ(WhiteAt({temperature, entered}), formula) << temperature;
    }
    EXPECT_NE(WhiteAt({95.0f, entered}), WhiteAt({kLowestTemperature, entered}));
    EXPECT_NE(WhiteAt({97.0f, entered}), WhiteAt({100.0f, entered}));

    EXPECT_FALSE(IsFinite(FormulaWhite({justBelowLowest, entered})));
    EXPECT_FALSE(IsFinite(FormulaWhite({justAboveHighest, entered})));
    for (const real32 temperature : {justBelowLowest, 50.0f, 0.0f})
      EXPECT_EQ(WhiteAt({temperature, entered}), WhiteAt({kLowestTemperature, entered})) << temperature;
    EXPECT_EQ(WhiteAt({justAboveHighest, entered}), WhiteAt({kHighestTemperature, entered}));
  }
  // As measured: an entered 97 K.
  EXPECT_EQ(WhiteAt(Entered(97.0f)), (TColorxyY{0.721082985f, 0.278850824f, 1}));
}
