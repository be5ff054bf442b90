#include <cmath>

#include <gtest/gtest.h>

#include "shaders/Weave.h"
#include "tests/platform/KitPrinters.h"

TEST(WeaveRotation, ASineOfZeroLeavesTheVectorAlone)
{
  EXPECT_EQ(Weave::RotateAboutAxis({0, 4.0f / 3, 0}, {0.3f, -2, 7}, 0), (TVector3{0.3f, -2, 7}));
}

TEST(WeaveRotation, TurnsByTheRightHandRule)
{
  // A right angle about z takes x to y; sines past 1 turn no further.
  for (const real32 sine : {1.0f, 1.5f})
  {
    const TVector3 turned = Weave::RotateAboutAxis({0, 0, 1}, {1, 0, 0}, sine);
    EXPECT_NEAR(turned.x, 0, 1e-7f) << sine;
    EXPECT_EQ(turned.y, 1) << sine;
    EXPECT_EQ(turned.z, 0) << sine;
  }
  const TVector3 back = Weave::RotateAboutAxis({0, 0, 1}, {1, 0, 0}, -0.5f);
  EXPECT_NEAR(back.x, std::sqrt(0.75f), 1e-7f);
  EXPECT_EQ(back.y, -0.5f);
}

TEST(WeaveRotation, ALongAxisOverflowsOnlyInTheResult)
{
  // In real32, t Ax Ax alone would overflow, and times the 0 of x give no number.
  const TVector3 turned = Weave::RotateAboutAxis({1e30f, 1e30f, 0}, {0, 0, 1}, 0.5f);
  EXPECT_EQ(turned, (TVector3{5e29f, -5e29f, std::cos(std::asin(0.5f))}));
  const TVector3 huge = Weave::RotateAboutAxis({1e38f, 1e38f, 1e38f}, {1e38f, 0, 0}, 0.5f);
  EXPECT_TRUE(std::isinf(huge.x) && std::isinf(huge.y) && std::isinf(huge.z));
}
