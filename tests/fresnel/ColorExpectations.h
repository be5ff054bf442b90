#pragma once

#include <gtest/gtest.h>

#include "platform/kit/TMCColorRGB.h"

// Each channel within `tolerance` of the expected one.
inline void ExpectNearRGB(const TMCColorRGB& actual, const TMCColorRGB& expected, real32 tolerance)
{
  EXPECT_NEAR(actual.R, expected.R, tolerance);
  EXPECT_NEAR(actual.G, expected.G, tolerance);
  EXPECT_NEAR(actual.B, expected.B, tolerance);
}
