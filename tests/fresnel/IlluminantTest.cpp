#include "fresnel/Illuminant.h"

#include <cmath>
#include <cstring>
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

TEST(IlluminantPower, TakesTemperaturesBelow100KelvinAs100Kelvin)
{
  for (const real32 wavelength : {380.0f, 555.0f, 825.0f}) {
    const real32 at100 = IlluminantPower(wavelength, Entered(100.0f));
    ASSERT_TRUE(std::isfinite(at100));
    for (const real32 temperature : {0.0f, -0.0f, -273.15f, 1e-30f, 50.0f})
      EXPECT_EQ(IlluminantPower(wavelength, Entered(temperature)), at100) << wavelength << ' ' << temperature;
  }
}

TEST(IlluminantPower, TakesTemperaturesAbove1e12KelvinAs1e12Kelvin)
{
  for (const real32 wavelength : {380.0f, 555.0f, 825.0f}) {
    const real32 at1e12 = IlluminantPower(wavelength, Preset(1e12f));
    ASSERT_TRUE(std::isfinite(at1e12));
    EXPECT_EQ(IlluminantPower(wavelength, Preset(1e30f)), at1e12) << wavelength;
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
  for (const real32 temperature : {0.0f, -100.0f, 1e-30f, 1e30f}) {
    const TColorSystem white = IlluminantWhitePoint(TColorSystem::kSRGB, Entered(temperature));
    EXPECT_TRUE(std::isfinite(white.fWhite.x) && std::isfinite(white.fWhite.y)) << temperature;
  }
}
