#include "platform/kit/TMCColorHLS.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/platform/KitPrinters.h"

namespace {

struct HLSCase
{
  TMCColorRGB rgb;
  TMCColorHLS hls;
};

// The primaries, secondaries and a few mixtures, with their hexcone values.
const HLSCase kCases[] = {
  {{1, 0, 0}, {0, 0.5f, 1}},
  {{1, 1, 0}, {1.0f / 6, 0.5f, 1}},
  {{0, 1, 0}, {1.0f / 3, 0.5f, 1}},
  {{0, 1, 1}, {0.5f, 0.5f, 1}},
  {{0, 0, 1}, {2.0f / 3, 0.5f, 1}},
  {{1, 0, 1}, {5.0f / 6, 0.5f, 1}},
  {{0.5f, 0.25f, 0.25f}, {0, 0.375f, 1.0f / 3}},
  {{0.75f, 1, 0.75f}, {1.0f / 3, 0.875f, 1}},
  {{0.2f, 0.4f, 0.6f}, {7.0f / 12, 0.4f, 0.5f}},
};

// The conversions work in double and round once to real32; the expected
// values above are themselves rounded from fractions, so allow a few ulps.
constexpr real32 kTolerance = 1e-6f;

void ExpectNear(const TMCColorHLS& actual, const TMCColorHLS& expected)
{
  EXPECT_NEAR(actual.H, expected.H, kTolerance);
  EXPECT_NEAR(actual.L, expected.L, kTolerance);
  EXPECT_NEAR(actual.S, expected.S, kTolerance);
}

void ExpectNear(const TMCColorRGB& actual, const TMCColorRGB& expected)
{
  EXPECT_NEAR(actual.R, expected.R, kTolerance);
  EXPECT_NEAR(actual.G, expected.G, kTolerance);
  EXPECT_NEAR(actual.B, expected.B, kTolerance);
}

} // namespace

TEST(TMCColorHLS, ConvertsBothWaysByTheHexconeModel)
{
  for (const HLSCase& c : kCases)
  {
    SCOPED_TRACE(::testing::PrintToString(c.rgb));
    ExpectNear(RGBToHLS(c.rgb), c.hls);
    ExpectNear(HLSToRGB(c.hls), c.rgb);
  }
}

TEST(TMCColorHLS, GreyHasHueAndSaturationZero)
{
  EXPECT_EQ(RGBToHLS({0.25f, 0.25f, 0.25f}), (TMCColorHLS{0, 0.25f, 0}));
  EXPECT_EQ(RGBToHLS({0, 0, 0}), (TMCColorHLS{0, 0, 0}));
}

TEST(TMCColorHLS, SaturationZeroGivesTheGreyOfTheLightnessWhateverTheHue)
{
  EXPECT_EQ(HLSToRGB({0.7f, 0.3f, 0}), (TMCColorRGB{0.3f, 0.3f, 0.3f}));
}

TEST(TMCColorHLS, HueStaysBelowOneTurn)
{
  // Red with the faintest excess of blue: the hue is a hair below a full
  // turn, which rounds to 1 in real32 and so wraps to red's 0.
  const TMCColorHLS hls = RGBToHLS({1, 0, 1e-9f});
  EXPECT_GE(hls.H, 0.0f);
  EXPECT_LT(hls.H, 1.0f);
}

TEST(TMCColorHLS, ChannelsOutsideTheUnitCubeGiveNoDivisionByZero)
{
  // Lightness 0 with unequal channels, and lightness 1 with unequal
  // channels: the model's denominator is 0 for both.
  for (const TMCColorRGB& color : {TMCColorRGB{1, -1, 0}, TMCColorRGB{1.5f, 0.5f, 1}})
  {
    const TMCColorHLS hls = RGBToHLS(color);
    EXPECT_EQ(hls.S, 0.0f);
    EXPECT_TRUE(std::isfinite(hls.H));
  }
}
