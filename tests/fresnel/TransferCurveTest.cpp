/*
 * Tests EncodeChannel and EncodeRGB, which encode linear channel values by the transfer code of a
 * TColorSystem. Code 0 gives the Rec. 709 curve, 1 the sRGB curve, and any other code a signed
 * power with exponent 1 / code.
 */
#include "fresnel/TransferCurve.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TColorSystem WithTransfer(real32 code)
{
  TColorSystem system = TColorSystem::kSRGB;
  // Only the transfer code differs from sRGB, so each test isolates the curve from the primaries.
  system.fTransfer = code;
  return system;
}

const TColorSystem kRec709 = WithTransfer(0.0f);
const TColorSystem kSRGB = WithTransfer(1.0f);

} // namespace

TEST(EncodeChannel, SRGBComparesWithItsKneeInDouble)
{
  // The real32 nearest 0.0031308 lies above it and takes the power part.
  const real32 knee = 0.0031308f;
  // Guards the premise: if the literal rounded down, the checks below would test the linear part
  // instead.
  ASSERT_GT(static_cast<real64>(knee), 0.0031308);
  // 0.41666666 is 1 / 2.4.
  EXPECT_FLOAT_EQ(EncodeChannel(kSRGB, knee), static_cast<real32>(1.055 * std::pow(knee, 0.41666666) - 0.055));
  EXPECT_NE(EncodeChannel(kSRGB, knee), static_cast<real32>(12.92 * knee));

  EXPECT_FLOAT_EQ(EncodeChannel(kSRGB, 0.003f), 12.92f * 0.003f);
  // Negative inputs stay on the linear segment.
  EXPECT_FLOAT_EQ(EncodeChannel(kSRGB, -0.5f), 12.92f * -0.5f);
  EXPECT_FLOAT_EQ(EncodeChannel(kSRGB, 1.0f), 1.0f);
  EXPECT_EQ(EncodeChannel(kSRGB, 0.0f), 0.0f);
}

TEST(EncodeChannel, Rec709IsLinearBelowItsKneeWithSlopeAbout4Point5)
{
  // (1.099 * 0.018^0.45 - 0.099) / 0.018 = 4.5138
  const real32 slope = EncodeChannel(kRec709, 0.01f) / 0.01f;
  EXPECT_NEAR(slope, 4.514f, 0.001f);
  // A negative input follows the same line through zero.
  EXPECT_FLOAT_EQ(EncodeChannel(kRec709, -0.1f), -0.1f * slope);
  // The knee itself, as a real32, takes the power part; the two parts meet there.
  EXPECT_FLOAT_EQ(EncodeChannel(kRec709, 0.018f), static_cast<real32>(1.099 * std::pow(0.018f, 0.45) - 0.099));
  EXPECT_FLOAT_EQ(EncodeChannel(kRec709, 0.5f), static_cast<real32>(1.099 * std::pow(0.5, 0.45) - 0.099));
  EXPECT_FLOAT_EQ(EncodeChannel(kRec709, 1.0f), 1.0f);
}

TEST(EncodeChannel, AnyOtherCodeIsASignedPower)
{
  const TColorSystem gamma22 = WithTransfer(2.2f);
  EXPECT_FLOAT_EQ(EncodeChannel(gamma22, -0.25f), static_cast<real32>(-std::pow(0.25, 1.0 / 2.2)));
  EXPECT_FLOAT_EQ(EncodeChannel(gamma22, 0.25f), static_cast<real32>(std::pow(0.25, 1.0 / 2.2)));
  EXPECT_EQ(EncodeChannel(gamma22, 0.0f), 0.0f);
  // Code 0.5 gives exponent 2, so 0.5 encodes to 0.25.
  EXPECT_FLOAT_EQ(EncodeChannel(WithTransfer(0.5f), 0.5f), 0.25f);
}

TEST(EncodeChannel, KeepsZeroAtZeroForANegativeCode)
{
  const TColorSystem inverse = WithTransfer(-2.0f);
  EXPECT_EQ(EncodeChannel(inverse, 0.0f), 0.0f);
  // Code -2 gives exponent -0.5, so 0.25 encodes to 2, yet zero still maps to zero rather than
  // infinity.
  EXPECT_FLOAT_EQ(EncodeChannel(inverse, 0.25f), 2.0f);
}

TEST(EncodeRGB, EncodesEachChannel)
{
  const TMCColorRGB encoded = EncodeRGB(kSRGB, {0.003f, 0.5f, 1.0f});
  EXPECT_EQ(encoded, (TMCColorRGB{EncodeChannel(kSRGB, 0.003f), EncodeChannel(kSRGB, 0.5f),
                                  EncodeChannel(kSRGB, 1.0f)}));
}
