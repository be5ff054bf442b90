/*
 * Checks the colour ramp and the direction helper. From the weights checked, a key's weight is 1
 * minus its width times its distance from the angle in radians, and nothing once that falls below
 * zero. The tests cover the default keys, SampleColorRamp's weights and clamped colour at chosen
 * angles, how the one-width and clamp-last-key flags change them, and that SameKeys ignores alpha.
 * Sample angles are passed in radians, while key angles are stored in degrees.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "framework/Angles.h"
#include "framework/ColorRamp.h"
#include "framework/DirectionFromAngles.h"
#include "tests/platform/KitPrinters.h"

namespace {

// 1 − 3 × 15° in radians: the weight of a key 15° away with width 3.
const real32 kNeighbourWeight = 1.0f - 3.0f * static_cast<real32>(15 * 0.0174532925199433);

} // namespace

TEST(ColorRamp, DefaultKeysArePurpleToRedEveryFifteenDegrees)
{
  // The defaults carry an alpha of 0, which SameKeys ignores.
  EXPECT_EQ(kDefaultColorKeys[0].fKeyColor, (TMCColorRGBA{0.5f, 0, 1, 0}));
  EXPECT_EQ(kDefaultColorKeys[5].fKeyColor, (TMCColorRGBA{1, 0.5f, 0, 0}));
  for (std::size_t i = 0; i < kColorKeyCount; ++i)
  {
    // Key i sits at 15·i degrees, so the seven keys run from 0° to a right angle.
    EXPECT_EQ(kDefaultColorKeys[i].fKeyAngle, 15.0f * static_cast<real32>(i));
    EXPECT_EQ(kDefaultColorKeys[i].fKeyWidth, 3.0f);
  }
}

TEST(ColorRamp, AtAngleZeroKeyZeroAndItsNeighbourMixAndClamp)
{
  // The third argument is the one-width flag, the fourth the clamp on the last key, as the later
  // tests show.
  const TColorRampSample sample = SampleColorRamp(kDefaultColorKeys, 0, true, false);
  EXPECT_EQ(sample.weights[0], 1.0f);
  // 15° is 0.2618 rad; 3 × 0.2618 = 0.7854, and 1 − 0.7854 = 0.2146. Key 2, 30° away, would give 1
  // − 1.571, below zero, so it weighs nothing.
  EXPECT_NEAR(sample.weights[1], 0.2146f, 1e-4f);
  EXPECT_EQ(sample.weights[1], kNeighbourWeight);
  for (std::size_t i = 2; i < kColorKeyCount; ++i)
    EXPECT_EQ(sample.weights[i], 0.0f);
  // (0.5, 0, 1 + 0.215) before the clamp.
  EXPECT_EQ(sample.color, (TMCColorRGB{0.5f, 0, 1}));
}

TEST(ColorRamp, AtARightAngleTheLastKeyAndItsNeighbour)
{
  // At 90° key 6 lies exactly on the angle, and key 5, 15° back, gets the neighbour weight.
  const TColorRampSample sample = SampleColorRamp(kDefaultColorKeys, kRightAngleReal32, true, false);
  EXPECT_EQ(sample.weights[6], 1.0f);
  EXPECT_NEAR(sample.weights[5], kNeighbourWeight, 1e-6f);
  EXPECT_EQ(sample.color.R, 1.0f);
  // Green comes only from key 5's 0.5 times its weight: 0.5 × 0.2146 = 0.107.
  EXPECT_NEAR(sample.color.G, 0.5f * kNeighbourWeight, 1e-6f);
  EXPECT_NEAR(sample.color.G, 0.107f, 1e-3f);
  EXPECT_EQ(sample.color.B, 0.0f);
}

TEST(ColorRamp, AtFortyFiveDegreesThreeGreenKeysOverlapAndGreenClamps)
{
  // 45° lands exactly on key 3, with keys 2 and 4 each 15° away.
  const auto angle = static_cast<real32>(45 * 0.0174532925199433);
  const TColorRampSample sample = SampleColorRamp(kDefaultColorKeys, angle, true, false);
  EXPECT_EQ(sample.weights[3], 1.0f);
  EXPECT_NEAR(sample.weights[2], kNeighbourWeight, 1e-6f);
  EXPECT_NEAR(sample.weights[4], kNeighbourWeight, 1e-6f);
  // Green 1 + 2 × 0.215 = 1.43 before the clamp; red from key 4, blue from key 2.
  EXPECT_EQ(sample.color.G, 1.0f);
  EXPECT_NEAR(sample.color.R, kNeighbourWeight, 1e-6f);
  EXPECT_NEAR(sample.color.B, kNeighbourWeight, 1e-6f);
}

TEST(ColorRamp, PastTheLastKeysReachItIsBlackUnlessTheLastKeyIsClamped)
{
  // A key of width 3 reaches 1/3 rad past its angle, where 1 − 3d reaches 0. A thousandth beyond
  // that leaves every weight at zero.
  const real32 beyond = kRightAngleReal32 + 1.0f / 3.0f + 1e-3f;
  EXPECT_EQ(SampleColorRamp(kDefaultColorKeys, beyond, true, false).color, (TMCColorRGB{0, 0, 0}));
  // 3 rad is far past 90°, yet with the clamp key 6 keeps its full weight and gives pure red.
  EXPECT_EQ(SampleColorRamp(kDefaultColorKeys, 3.0f, true, true).color, (TMCColorRGB{1, 0, 0}));
  // 0.01 rad short of key 6, its weight is still 1 − 3 × 0.01 = 0.97.
  EXPECT_EQ(SampleColorRamp(kDefaultColorKeys, kRightAngleReal32 - 0.01f, true, true).weights[6],
            1.0f - 3.0f * 0.01f)
    << "below the last key's angle the clamp does not apply";
}

TEST(ColorRamp, OneWidthUsesKeyZerosWidthForEveryKey)
{
  TColorKeys keys = kDefaultColorKeys;
  // Under one width, key 1's own width of 100 is ignored. Without it, 100 × 0.26 far exceeds 1 and
  // the weight drops to zero.
  keys[1].fKeyWidth = 100;
  EXPECT_EQ(SampleColorRamp(keys, 0, true, false).weights[1], kNeighbourWeight);
  EXPECT_EQ(SampleColorRamp(keys, 0, false, false).weights[1], 0.0f);
  // With width 0, 1 − 0 × distance is 1 for every key, so all seven weigh fully.
  keys[0].fKeyWidth = 0;
  EXPECT_EQ(SampleColorRamp(keys, 0, true, false).weights, (std::array<real32, 7>{1, 1, 1, 1, 1, 1, 1}));
}

TEST(ColorRamp, KeysCompareWithoutTheirAlpha)
{
  TColorKeys keys = kDefaultColorKeys;
  // Only alpha differs, so the keys still compare equal; a width change below makes them differ.
  keys[3].fKeyColor.A = 0.5f;
  EXPECT_TRUE(SameKeys(keys, kDefaultColorKeys));
  keys[3].fKeyWidth = 2;
  EXPECT_FALSE(SameKeys(keys, kDefaultColorKeys));
}

TEST(DirectionFromAngles, TurnsAboutZAndTiltsTowardsZ)
{
  EXPECT_EQ(DirectionFromAngles(0, 0), (TVector3{1, 0, 0}));
  const struct
  {
    real32 azimuth = 0;
    real32 elevation = 0;
    TVector3 direction;
  } cases[] = {{90, 0, {0, -1, 0}},
               {0, 90, {0, 0, 1}},
               {180, 0, {-1, 0, 0}},
               {45, 0, {std::sqrt(0.5f), -std::sqrt(0.5f), 0}},
               {90, 45, {0, -std::sqrt(0.5f), std::sqrt(0.5f)}}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "azimuth " << c.azimuth << ", elevation " << c.elevation);
    const TVector3 direction = DirectionFromAngles(c.azimuth, c.elevation);
    // cos 90° is 6e-17 in double, not 0.
    EXPECT_NEAR(direction.x, c.direction.x, 1e-6f);
    EXPECT_NEAR(direction.y, c.direction.y, 1e-6f);
    EXPECT_NEAR(direction.z, c.direction.z, 1e-6f);
    // Whatever the angles, the result is a unit vector.
    EXPECT_NEAR(Length(direction), 1.0, 1e-7);
  }
}
