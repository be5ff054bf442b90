/*
 * Checks conversions between xyY, XYZ, CIE Lab and RGB. A TColorSystem supplies the primaries and
 * the white: XYZToRGB and RGBToXYZ take one system for the primaries and one for the white, and
 * use Bradford adaptation between the two whites. The tests also cover ConstrainRGB and
 * NormalizeRGB, and degenerate inputs such as zero y, a zero white component and primaries that
 * coincide. The expected results there are black or finite values.
 */
#include "fresnel/ColorConversions.h"

#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/CaseNames.h"
#include "tests/fresnel/ColorExpectations.h"
#include "tests/platform/KitPrinters.h"

namespace {

// The CIE Lab break ε = 216/24389. LabF uses a cube root above it and a linear segment below it.
constexpr real64 kLabEpsilon = 216.0 / 24389.0;

const TColorSystem kSRGB = TColorSystem::kSRGB;

// sRGB's primaries under the D50 white.
constexpr TColorSystem WithWhite(TColorSystem system, TColorxyY white)
{
  system.fWhite = white;
  return system;
}
// The D50 white point's chromaticity, with luminance 1.
const TColorSystem kSRGBUnderD50 = WithWhite(kSRGB, {0.3457f, 0.3585f, 1.0f});

// A few real32 roundings through cube roots and a 3x3 solve.
constexpr real32 kRoundTripTolerance = 2e-6f;

void ExpectNearXYZ(const TColorXYZ& actual, const TColorXYZ& expected, real32 tolerance)
{
  EXPECT_NEAR(actual.X, expected.X, tolerance);
  EXPECT_NEAR(actual.Y, expected.Y, tolerance);
  EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

} // namespace

TEST(LabF, ComparesWithTheBreakInDouble)
{
  // The real32 nearest 216/24389 lies above it and takes the cube root; the
  // real32 below it takes the linear part. Both are about 24/116 there.
  const auto nearest = static_cast<real32>(kLabEpsilon);
  ASSERT_GT(static_cast<real64>(nearest), kLabEpsilon);
  // Above the break, LabF is the real32 cube root taken as pow with exponent 0.33333334f.
  EXPECT_EQ(LabF(nearest), std::pow(nearest, 0.33333334f));

  const real32 below = std::nextafter(nearest, 0.0f);
  // The linear branch is (κx + 16) / 116 with κ = 24389/27.
  EXPECT_EQ(LabF(below), (24389.0f * below / 27.0f + 16.0f) / 116.0f);
  EXPECT_NE(LabF(below), LabF(nearest));
  EXPECT_FLOAT_EQ(LabF(below), 24.0f / 116.0f);

  EXPECT_EQ(LabF(0.0f), 16.0f / 116.0f);
  EXPECT_EQ(LabF(1.0f), 1.0f);
}

TEST(xyYToXYZ, ScalesTheChromaticityByLuminanceAndGivesBlackForYZero)
{
  // X = xY / y = 0.3 × 0.5 / 0.6 = 0.25, and Z = (1 − x − y)Y / y = 0.1 × 0.5 / 0.6.
  const TColorXYZ white = xyYToXYZ({0.3f, 0.6f, 0.5f});
  EXPECT_FLOAT_EQ(white.X, 0.25f);
  EXPECT_EQ(white.Y, 0.5f);
  EXPECT_FLOAT_EQ(white.Z, 0.5f * 0.1f / 0.6f);
  // A zero y would divide by zero, so it gives black instead.
  EXPECT_EQ(xyYToXYZ({0.3f, 0.0f, 1.0f}), (TColorXYZ{0, 0, 0}));
}

TEST(XYZToxyY, InvertsxyYToXYZAndGivesZeroChromaticityForBlack)
{
  const TColorxyY colour = XYZToxyY(xyYToXYZ({0.25f, 0.4f, 0.7f}));
  EXPECT_FLOAT_EQ(colour.x, 0.25f);
  EXPECT_FLOAT_EQ(colour.y, 0.4f);
  EXPECT_FLOAT_EQ(colour.Y, 0.7f);
  EXPECT_EQ(XYZToxyY({0, 0, 0}), (TColorxyY{0, 0, 0}));
}

TEST(XYZToLab, GivesTheWhiteAgainstItselfAsLightness100)
{
  const TColorXYZ white = xyYToXYZ(kSRGB.fWhite);
  EXPECT_EQ(XYZToLab(white, white), (TColorLab{100, 0, 0}));
  EXPECT_EQ(XYZToLab({0, 0, 0}, white), (TColorLab{0, 0, 0}));
}

TEST(XYZToLab, TakesAWhiteComponentOfZeroAsNoLight)
{
  // The white's Z is 0, so the b channel treats Z's ratio as LabF(0) rather than dividing by zero.
  const TColorLab lab = XYZToLab({0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 0.0f});
  EXPECT_TRUE(std::isfinite(lab.b));
  EXPECT_EQ(lab.b, 200.0f * (LabF(0.5f) - LabF(0.0f)));
}

// XYZ colours relative to the sRGB white whose L* lies below, at and above 8,
// with the red and blue components on either side of the linear break too.
struct TLabCase
{
  const char* fName;
  TColorXYZ fColour;
};

std::string CaseName(const TLabCase& c)
{
  return c.fName;
}

void PrintTo(const TLabCase& c, std::ostream* out)
{
  *out << "XYZ(" << c.fColour.X << ", " << c.fColour.Y << ", " << c.fColour.Z << ")";
}

class LabRoundTrip : public testing::TestWithParam<TLabCase>
{};

TEST_P(LabRoundTrip, LabToXYZInvertsXYZToLab)
{
  const TColorXYZ white = xyYToXYZ(kSRGB.fWhite);
  const TColorXYZ colour = GetParam().fColour;
  ExpectNearXYZ(LabToXYZ(XYZToLab(colour, white), white), colour, kRoundTripTolerance);
}

INSTANTIATE_TEST_SUITE_P(OnBothSidesOfLightness8, LabRoundTrip,
                         testing::Values(TLabCase{"LightnessAbout1_8", {0.001f, 0.002f, 0.004f}},
                                         TLabCase{"LightnessJustBelow8", {0.0085f, 0.0088f, 0.0092f}},
                                         TLabCase{"LightnessJustAbove8", {0.0001f, 0.0090f, 0.0300f}},
                                         TLabCase{"FarPositiveB", {0.2f, 0.3f, 0.001f}},
                                         TLabCase{"TheWhiteItself", {0.95f, 1.0f, 1.089f}}),
                         NamedAfterCase());

TEST(LabToXYZ, ChoosesItsLightnessBranchAtL8)
{
  const TColorXYZ unit{1, 1, 1};
  // At L* = 8 the linear branch gives Y = 8 / κ = 27 × 8 / 24389. Just above 8 the cube branch
  // gives ((L + 16) / 116)³, where 116³ = 1560896.
  EXPECT_EQ(LabToXYZ({8.0f, 0, 0}, unit).Y, 27.0f * 8.0f / 24389.0f);
  const real32 above = std::nextafter(8.0f, 9.0f);
  EXPECT_EQ(LabToXYZ({above, 0, 0}, unit).Y, (above + 16) * (above + 16) * (above + 16) / 1560896.0f);
}

TEST(BradfordAdapt, LeavesAColourAloneBetweenEqualWhites)
{
  TColorSystem brighter = kSRGB;
  brighter.fWhite.Y = 2.0f;  // only the chromaticity counts
  // Changing a primary does not matter either: adaptation between whites of the same chromaticity
  // leaves the colour as plain xyYToXYZ gives it.
  brighter.fRed = {0.7f, 0.29f, 0.3f};
  const TColorxyY colour{0.2f, 0.5f, 0.6f};
  const TColorXYZ plain = xyYToXYZ(colour);
  const TColorXYZ adapted = BradfordAdapt(kSRGB, brighter, colour);
  EXPECT_FLOAT_EQ(adapted.X, plain.X);
  EXPECT_FLOAT_EQ(adapted.Y, plain.Y);
  EXPECT_FLOAT_EQ(adapted.Z, plain.Z);
}

TEST(BradfordAdapt, CarriesTheSourceWhiteToTheDestinationWhite)
{
  const TColorXYZ adapted = BradfordAdapt(kSRGB, kSRGBUnderD50, kSRGB.fWhite);
  ExpectNearXYZ(adapted, xyYToXYZ(kSRGBUnderD50.fWhite), kRoundTripTolerance);
}

TEST(BradfordAdapt, GivesFiniteResultsForAWhiteWithoutChromaticity)
{
  // A white with y = 0 has no XYZ. Adapting from it, to it, or adapting a colour with y = 0 must
  // still give finite components.
  const TColorSystem degenerate = WithWhite(kSRGB, {0.3f, 0.0f, 1.0f});
  for (const TColorXYZ& adapted :
       {BradfordAdapt(degenerate, kSRGB, {0.3f, 0.3f, 1.0f}), BradfordAdapt(kSRGB, degenerate, {0.3f, 0.3f, 1.0f}),
        BradfordAdapt(kSRGB, kSRGBUnderD50, {0.3f, 0.0f, 1.0f})}) {
    EXPECT_TRUE(std::isfinite(adapted.X) && std::isfinite(adapted.Y) && std::isfinite(adapted.Z));
  }
}

TEST(XYZToRGB, MapsTheWhiteToOneInEveryChannel)
{
  // The first system gives the primaries and the second the white, and the colour is xyY. The
  // white at Y = 1 maps to 1 in every channel.
  const TMCColorRGB rgb = XYZToRGB(kSRGB, kSRGB, {kSRGB.fWhite.x, kSRGB.fWhite.y, 1.0f});
  EXPECT_FLOAT_EQ(rgb.R, 1.0f);
  EXPECT_FLOAT_EQ(rgb.G, 1.0f);
  EXPECT_FLOAT_EQ(rgb.B, 1.0f);
}

TEST(XYZToRGB, MapsEachPrimaryToItsOwnChannel)
{
  // The presets' primary luminances are rounded to six digits.
  constexpr real32 kTolerance = 1e-4f;
  ExpectNearRGB(XYZToRGB(kSRGB, kSRGB, kSRGB.fRed), {1, 0, 0}, kTolerance);
  ExpectNearRGB(XYZToRGB(kSRGB, kSRGB, kSRGB.fGreen), {0, 1, 0}, kTolerance);
  ExpectNearRGB(XYZToRGB(kSRGB, kSRGB, kSRGB.fBlue), {0, 0, 1}, kTolerance);
}

TEST(XYZToRGB, AdaptsFromThePrimariesWhiteBeforeConverting)
{
  // The white of `primaries` becomes the white of `white`, which is R = G = B = 1.
  const TMCColorRGB rgb = XYZToRGB(kSRGB, kSRGBUnderD50, kSRGB.fWhite);
  ExpectNearRGB(rgb, {1, 1, 1}, kRoundTripTolerance);
  // The D50 chromaticity run through sRGB without adaptation does not land on the adapted result.
  EXPECT_NE(XYZToRGB(kSRGB, kSRGB, {0.3457f, 0.3585f, 1.0f}), rgb);
}

TEST(XYZToRGB, GivesBlackForNoChromaticityOrPrimariesThatSpanNothing)
{
  EXPECT_EQ(XYZToRGB(kSRGB, kSRGB, {0.3f, 0.0f, 1.0f}), (TMCColorRGB{0, 0, 0}));
  TColorSystem twoReds = kSRGB;
  // With green equal to red, the primaries span no volume, so no matrix can be solved and the
  // result is black.
  twoReds.fGreen = twoReds.fRed;
  EXPECT_EQ(XYZToRGB(twoReds, twoReds, {0.3f, 0.3f, 1.0f}), (TMCColorRGB{0, 0, 0}));
}

TEST(RGBToXYZ, InvertsXYZToRGBUnderEitherWhite)
{
  const TColorxyY colour{0.35f, 0.4f, 0.3f};
  for (const TColorSystem& white : {kSRGB, kSRGBUnderD50}) {
    const TMCColorRGB rgb = XYZToRGB(kSRGB, white, colour);
    ExpectNearXYZ(RGBToXYZ(kSRGB, white, rgb), xyYToXYZ(colour), kRoundTripTolerance);
  }
}

struct TConstrainCase
{
  const char* fName;
  TMCColorRGB fIn;
  TMCColorRGB fOut;
  bool fChanged;
};

std::string CaseName(const TConstrainCase& c)
{
  return c.fName;
}

void PrintTo(const TConstrainCase& c, std::ostream* out)
{
  PrintTo(c.fIn, out);
}

class ConstrainRGBCases : public testing::TestWithParam<TConstrainCase>
{};

TEST_P(ConstrainRGBCases, LiftsThenScalesDownChannelByChannel)
{
  TMCColorRGB colour = GetParam().fIn;
  EXPECT_EQ(ConstrainRGB(colour), GetParam().fChanged);
  ExpectNearRGB(colour, GetParam().fOut, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstrainRGBCases,
    testing::Values(TConstrainCase{"InsideTheCube", {0.5f, 0.2f, 1.0f}, {0.5f, 0.2f, 1.0f}, false},
                    TConstrainCase{"NegativeLifted", {-0.2f, 0.3f, 0.5f}, {0.0f, 0.5f, 0.7f}, true},
                    // red first: then green is still above 1 and scales again
                    TConstrainCase{"RedThenGreenScaledDown", {1.5f, 3.0f, 0.75f}, {0.5f, 1.0f, 0.25f}, true},
                    TConstrainCase{"LiftedThenScaledDown", {-1.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 1.0f / 3.0f}, true}),
    NamedAfterCase());

TEST(NormalizeRGB, ScalesTheLargestChannelToOneWhenItIsAboveZero)
{
  TMCColorRGB colour{0.2f, 0.4f, 0.1f};
  NormalizeRGB(colour);
  // The largest channel, 0.4, divides all three: (0.2, 0.4, 0.1) becomes (0.5, 1, 0.25). A largest
  // channel of 0 or below leaves the colour unchanged.
  EXPECT_EQ(colour, (TMCColorRGB{0.5f, 1.0f, 0.25f}));

  for (TMCColorRGB unchanged : {TMCColorRGB{0, 0, 0}, TMCColorRGB{-1.0f, -2.0f, 0.0f}}) {
    const TMCColorRGB before = unchanged;
    NormalizeRGB(unchanged);
    EXPECT_EQ(unchanged, before);
  }
}
