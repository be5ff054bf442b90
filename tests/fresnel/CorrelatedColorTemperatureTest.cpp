/*
 * Checks CorrelatedColorTemperature, which takes an XYZ colour and returns 0 with the temperature
 * written to its out-parameter, or -1 with the out-parameter left as it was. The successes cover
 * known whites and the whites of IlluminantWhitePoint presets. Those presets' temperatures differ
 * from their preset numbers, for example 6500 measures about 6288 K. Each failure case starts the
 * out-parameter at kUntouched to show that nothing is written.
 */
#include "fresnel/CorrelatedColorTemperature.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "fresnel/ColorConversions.h"
#include "fresnel/Illuminant.h"
#include "tests/CaseNames.h"

namespace {

// A value no answer takes, to see that a failure leaves it alone.
constexpr real32 kUntouched = -12345.0f;

struct TTemperatureCase
{
  const char* fName;
  TColorxyY fColour;
  real32 fKelvin;
};

void PrintTo(const TTemperatureCase& c, std::ostream* out)
{
  *out << "xy(" << c.fColour.x << ", " << c.fColour.y << ")";
}

std::string CaseName(const TTemperatureCase& c)
{
  return c.fName;
}

class CorrelatedColorTemperatures : public testing::TestWithParam<TTemperatureCase>
{};

} // namespace

TEST_P(CorrelatedColorTemperatures, AreFoundBetweenTheIsotemperatureLines)
{
  real32 temperature = kUntouched;
  // The out-parameter starts at kUntouched, so a result is only accepted once the call has
  // answered 0.
  ASSERT_EQ(CorrelatedColorTemperature(xyYToXYZ(GetParam().fColour), temperature), 0);
  // The reference temperatures are given to the kelvin.
  EXPECT_NEAR(temperature, GetParam().fKelvin, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Whites, CorrelatedColorTemperatures,
                         testing::Values(TTemperatureCase{"D65", {0.3127f, 0.3290f, 1.0f}, 6504.0f},
                                         TTemperatureCase{"D50", {0.3457f, 0.3585f, 1.0f}, 5001.0f},
                                         TTemperatureCase{"EqualEnergy", {1.0f / 3, 1.0f / 3, 1.0f}, 5454.0f}),
                         NamedAfterCase());

TEST(CorrelatedColorTemperature, OfThePresetIlluminantWhites)
{
  const struct
  {
    real32 fPreset;
    real32 fKelvin;
  } presets[] = {{3000.0f, 3048.0f}, {6500.0f, 6288.0f}, {9300.0f, 8622.0f}};
  for (const auto& preset : presets) {
    const TColorSystem system = IlluminantWhitePoint(TColorSystem::kSRGB, {preset.fPreset, false});
    real32 temperature = kUntouched;
    ASSERT_EQ(CorrelatedColorTemperature(xyYToXYZ(system.fWhite), temperature), 0);
    EXPECT_NEAR(temperature, preset.fKelvin, 1.0f) << preset.fPreset;
  }
}

TEST(CorrelatedColorTemperature, FailsWithoutTouchingTheTemperature)
{
  // sRGB's red and blue primaries fall outside the range the function answers for. Black and a
  // colour with negative X have no usable chromaticity.
  const TColorXYZ failures[] = {
      xyYToXYZ(TColorSystem::kSRGB.fRed),   // below the lowest line
      xyYToXYZ(TColorSystem::kSRGB.fBlue),  // beyond the blue end
      {0, 0, 0},                            // black
      {-15.0f, 1.0f, 0.0f},                 // no (u, v) at all
  };
  for (const TColorXYZ& colour : failures) {
    real32 temperature = kUntouched;
    EXPECT_EQ(CorrelatedColorTemperature(colour, temperature), -1);
    EXPECT_EQ(temperature, kUntouched);
  }
}
