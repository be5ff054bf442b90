#pragma once

#include <gtest/gtest.h>

#include "framework/TAngleColoring.h"

// The defaults of the angle colouring beside its keys, which Iridescent and
// Curvature each check in their own way.
inline void ExpectDefaultAngleColoringOptions(const TAngleColoring& coloring)
{
  EXPECT_FALSE(coloring.fClampLastKey);
  EXPECT_TRUE(coloring.fOneWidth);
  EXPECT_FALSE(coloring.fGrey);
  EXPECT_FALSE(coloring.fInvert);
  EXPECT_EQ(coloring.fAzimuth, 0.0f);
  EXPECT_EQ(coloring.fElevation, 0.0f);
  EXPECT_EQ(coloring.fAngleMode, 0x534D4D58u);
}
