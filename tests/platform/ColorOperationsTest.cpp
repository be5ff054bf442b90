/*
 * Checks the arithmetic and comparison of the kit's RGB and RGBA colour types. Default colours are
 * all zero, addition and scaling act on every channel including alpha, and division rounds each
 * channel to real32. Assigning RGB into RGBA keeps the old alpha, and inequality compares channel
 * values as floats.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/kit/TMCColorRGB.h"
#include "platform/kit/TMCColorRGBA.h"
#include "tests/platform/KitPrinters.h"

TEST(ColorOperations, NewColoursAreBlack)
{
  EXPECT_EQ(TMCColorRGB(), (TMCColorRGB{0, 0, 0}));
  EXPECT_EQ(TMCColorRGBA(), (TMCColorRGBA{0, 0, 0, 0}));
}

TEST(ColorOperations, RGBIntoRGBAKeepsTheAlpha)
{
  TMCColorRGBA color{0.1f, 0.2f, 0.3f, 0.4f};
  // Only the three colour channels are replaced; the alpha of 0.4 stays.
  color = TMCColorRGB{1, 2, 3};
  EXPECT_EQ(color, (TMCColorRGBA{1, 2, 3, 0.4f}));
  EXPECT_EQ(color.ToRGB(), (TMCColorRGB{1, 2, 3}));
}

TEST(ColorOperations, AddAndScaleEveryChannelAlphaIncluded)
{
  TMCColorRGBA rgba{1, 2, 3, 4};
  // (1, 2, 3, 4) + (0.5, 0.25, 0.125, 1) is (1.5, 2.25, 3.125, 5), and doubling gives (3, 4.5,
  // 6.25, 10). Every value is exact in binary, so equality holds.
  rgba += TMCColorRGBA{0.5f, 0.25f, 0.125f, 1};
  EXPECT_EQ(rgba, (TMCColorRGBA{1.5f, 2.25f, 3.125f, 5}));
  rgba *= 2;
  EXPECT_EQ(rgba, (TMCColorRGBA{3, 4.5f, 6.25f, 10}));

  TMCColorRGB rgb{1, 2, 3};
  rgb += TMCColorRGB{1, 1, 1};
  EXPECT_EQ(rgb, (TMCColorRGB{2, 3, 4}));
  EXPECT_EQ(rgb * 0.5f, (TMCColorRGB{1, 1.5f, 2}));
  EXPECT_EQ(rgb, (TMCColorRGB{2, 3, 4})) << "the product is a new colour";
  rgb *= 0.5f;
  EXPECT_EQ(rgb, (TMCColorRGB{1, 1.5f, 2}));
}

TEST(ColorOperations, DivisionIsPerChannelInReal32)
{
  // The third channel, 3 / 3, is exactly 1.
  const TMCColorRGB color{1, 2, 3};
  // 1/3 rounds to real32 once per channel.
  EXPECT_EQ(color / 3, (TMCColorRGB{1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));
  TMCColorRGB divided = color;
  divided /= 4;
  EXPECT_EQ(divided, (TMCColorRGB{0.25f, 0.5f, 0.75f}));
}

TEST(ColorOperations, RGBAColoursDifferUnlessAllFourChannelsAreEqual)
{
  const TMCColorRGBA color{0.1f, 0.2f, 0.3f, 0.4f};
  EXPECT_FALSE(color != color);
  EXPECT_TRUE(color != (TMCColorRGBA{0.1f, 0.2f, 0.3f, 0.5f}));
  // A NaN channel makes a colour unequal even to itself, because the channels are compared as
  // floats.
  const TMCColorRGBA notANumber{0.1f, std::numeric_limits<real32>::quiet_NaN(), 0.3f, 0.4f};
  EXPECT_TRUE(notANumber != notANumber);
}
