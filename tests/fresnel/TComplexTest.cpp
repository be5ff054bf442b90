#include "fresnel/TComplex.h"

#include <cfloat>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/Angles.h"
#include "tests/fresnel/ComplexMatchers.h"

namespace
{
// Two units in the last place of single precision: one for rounding the
// inputs, one for the single-precision steps.
constexpr double kSingleTolerance = 2 * FLT_EPSILON;

constexpr real32 kInfinity = std::numeric_limits<real32>::infinity();
constexpr real32 kNaN = std::numeric_limits<real32>::quiet_NaN();

struct TBinaryCase
{
  TComplex z;
  TComplex w;
};

TEST(TComplex, DividesLikeDoublePrecisionToSinglePrecision)
{
  for (const TBinaryCase& c : {TBinaryCase{{1, 2}, {3, 4}}, TBinaryCase{{-2.5f, 0.5f}, {0.1f, -7}},
                               TBinaryCase{{5, 0}, {0, 2}}, TBinaryCase{{1e-3f, 1e3f}, {-4e2f, 3e-2f}}})
    EXPECT_THAT(c.z / c.w, IsNearComplex(Wide(c.z) / Wide(c.w), kSingleTolerance)) << ToString(c.z) << " / " << ToString(c.w);
}

TEST(TComplex, DivisionWithoutASinglePrecisionReciprocalAnswersZero)
{
  // 1e-23 squared rounds to 0 in real32; 1e-20 and 3e-20 squared are subnormal, with reciprocals beyond real32.
  for (const TBinaryCase& c : {TBinaryCase{{1, 2}, {0, 0}}, TBinaryCase{{0, 0}, {0, 0}},
                               TBinaryCase{{1, 0}, {1e-23f, 0}}, TBinaryCase{{0, 0}, {1e-20f, 0}},
                               TBinaryCase{{1, 0}, {3e-20f, 0}}, TBinaryCase{{1, 1}, {0, -2e-20f}}})
    EXPECT_EQ(c.z / c.w, TComplex{}) << ToString(c.z) << " / " << ToString(c.w);
}

TEST(TComplex, EqualityNeedsBothPartsAndNeverHoldsForNotANumber)
{
  EXPECT_EQ((TComplex{0, -0.0f}), (TComplex{0, 0}));
  EXPECT_NE((TComplex{1, 2}), (TComplex{1, 3}));
  const TComplex undefined{kNaN, 0};
  EXPECT_NE(undefined, undefined);
}

TEST(TComplex, ArithmeticAndScalarProducts)
{
  const TComplex z{1.5f, -2};
  const TComplex w{-0.5f, 4};
  EXPECT_EQ(z + w, (TComplex{1, 2}));
  EXPECT_EQ(z - w, (TComplex{2, -6}));
  EXPECT_EQ(-z, (TComplex{-1.5f, 2}));
  EXPECT_EQ(z * w, (TComplex{7.25f, 7}));
  EXPECT_EQ(3 * z, (TComplex{4.5f, -6}));
  EXPECT_EQ(0.5f * z, (TComplex{0.75f, -1}));
  EXPECT_EQ(SquaredModulus(z), (TComplex{6.25f, 0}));
}

TEST(TComplex, SineAndCosineStayRealOnTheRealAxis)
{
  EXPECT_EQ(ComplexSin({0.7f, 0}), (TComplex{std::sin(0.7f), 0}));
  EXPECT_EQ(ComplexCos({0.7f, 0}), (TComplex{std::cos(0.7f), 0}));
  const TComplex z{0.7f, -1.25f};
  EXPECT_THAT(ComplexSin(z), IsNearComplex(std::sin(Wide(z)), kSingleTolerance));
  EXPECT_THAT(ComplexCos(z), IsNearComplex(std::cos(Wide(z)), kSingleTolerance));
}

struct TArcSinCase
{
  real32 x = 0;
  TComplex expected;
};

TEST(ComplexArcSin, OnTheRealAxisIsExactInSinglePrecision)
{
  const real32 logTwoPlusRootThree = static_cast<real32>(std::log(2 + std::sqrt(3.0)));
  for (const TArcSinCase& c : {TArcSinCase{0.5f, {0.52359879f, 0}}, TArcSinCase{1, {kRightAngleReal32, 0}},
                               TArcSinCase{-1, {-kRightAngleReal32, 0}},
                               // Beyond +-1 the imaginary part is the opposite of the limit from above the axis.
                               TArcSinCase{2, {kRightAngleReal32, -logTwoPlusRootThree}},
                               TArcSinCase{-2, {-kRightAngleReal32, logTwoPlusRootThree}}})
    EXPECT_EQ(ComplexArcSin({c.x, 0}), c.expected) << c.x;
  EXPECT_FLOAT_EQ(logTwoPlusRootThree, 1.3169579f);
}

// Distance from a double reference in units in the last place of the
// reference rounded to single precision; a zero reference must be met exactly.
double UlpsFrom(real32 actual, double reference)
{
  const real32 rounded = static_cast<real32>(reference);
  if (rounded == 0)
    return actual == 0 ? 0.0 : static_cast<double>(kInfinity);
  return std::fabs(actual - reference) / std::ldexp(1.0, std::ilogb(rounded) - (FLT_MANT_DIG - 1));
}

// The magnitudes of x for one magnitude of y: fixed points across the plane
// (around the branch point 1 among them), and both sides of where the
// formulas switch: b = |x| / a at 0.6417 and a, the mean distance from -1
// and 1, at 1.5. On the curve b = b0, |x| = b0 sqrt(1 + y^2 / (1 - b0^2));
// on the ellipse a = 1.5, |x| = 1.5 sqrt(1 - y^2 / 1.25).
std::vector<real32> ArcSinGridAbscissas(double y)
{
  std::vector<real32> xs{0, 1e-6f, 1e-3f, 0.3f, 0.5f, 0.9f, 0.999f, std::nextafter(1.0f, 0.0f), 1,
                         std::nextafter(1.0f, 2.0f), 1.001f, 1.2f, 1.5f, 2, 10, 1e3f};
  std::vector<double> crossovers{0.6417 * std::sqrt(1 + y * y / (1 - 0.6417 * 0.6417))};
  if (y * y < 1.25)
    crossovers.push_back(1.5 * std::sqrt(1 - y * y / 1.25));
  for (const double crossover : crossovers)
    for (const double side : {-1e-2, -1e-5, 1e-5, 1e-2})
      xs.push_back(static_cast<real32>(crossover * (1 + side)));
  return xs;
}

TEST(ComplexArcSin, OffTheRealAxisIsThePrincipalValueToFiveUnitsInTheLastPlace)
{
  // Each part is held against its own scale, so that a small imaginary part
  // next to a real part near pi/2 must be as exact as the real part.
  constexpr double kUlpBound = 5;
  double worstReal = 0;
  double worstImaginary = 0;
  TComplex worstRealAt;
  TComplex worstImaginaryAt;
  for (const real32 y : {1e-6f, 1e-5f, 1e-4f, 1e-3f, 1e-2f, 0.1f, 0.3f, 1.0f, 1.1f, 2.0f, 10.0f, 1e2f, 1e3f})
    for (const real32 x : ArcSinGridAbscissas(y))
      for (const TComplex z : {TComplex{x, y}, TComplex{-x, y}, TComplex{x, -y}, TComplex{-x, -y}})
      {
        const TComplex actual = ComplexArcSin(z);
        const std::complex<double> principal = std::asin(Wide(z));
        if (const double ulps = UlpsFrom(actual.re, principal.real()); ulps > worstReal)
          std::tie(worstReal, worstRealAt) = std::tuple(ulps, z);
        if (const double ulps = UlpsFrom(actual.im, principal.imag()); ulps > worstImaginary)
          std::tie(worstImaginary, worstImaginaryAt) = std::tuple(ulps, z);
      }
  EXPECT_LE(worstReal, kUlpBound) << "real part at " << ToString(worstRealAt);
  EXPECT_LE(worstImaginary, kUlpBound) << "imaginary part at " << ToString(worstImaginaryAt);
}

struct TPowCase
{
  TComplex z;
  TComplex w;
  std::complex<double> expected;
};

TEST(ComplexPow, IsThePrincipalPower)
{
  const double rootThree = std::sqrt(3.0);
  for (const TPowCase& c : {TPowCase{{1, 1}, {2, 0}, {0, 2}}, TPowCase{{-8, 0}, {1.0f / 3.0f, 0}, {1, rootThree}},
                            TPowCase{{0, 1}, {0, 1}, {std::exp(-std::numbers::pi / 2), 0}},
                            TPowCase{{-4, 0}, {0.5f, 0}, {0, 2}}, TPowCase{{2, -1}, {-1, 0}, {0.4, 0.2}}})
    // The powers go through atan2 and exp in single precision: a few more units in the last place.
    EXPECT_THAT(ComplexPow(c.z, c.w), IsNearComplex(c.expected, 4 * kSingleTolerance)) << ToString(c.z);
  EXPECT_THAT(ComplexPow(TComplex{1, 1}, 3), IsNearComplex(std::complex<double>(-2, 2), 4 * kSingleTolerance));
  EXPECT_THAT(ComplexPow(TComplex{9, 0}, 0.5f), IsNearComplex(std::complex<double>(3, 0), 4 * kSingleTolerance));
  EXPECT_THAT(ComplexPow(3.0f, TComplex{2, 0}), IsNearComplex(std::complex<double>(9, 0), 4 * kSingleTolerance));
}

TEST(ComplexPow, OfZeroIsZeroForAPositiveRealPartOneForZeroAndAPoleOtherwise)
{
  const TComplex zero{};
  EXPECT_EQ(ComplexPow(zero, 3), zero);
  EXPECT_EQ(ComplexPow(zero, 0.5f), zero);
  EXPECT_EQ(ComplexPow(zero, TComplex{2, 5}), zero);
  EXPECT_EQ(ComplexPow(TComplex{0, -0.0f}, 2), zero);
  EXPECT_EQ(ComplexPow(zero, 0), (TComplex{1, 0}));
  EXPECT_EQ(ComplexPow(zero, -1), (TComplex{kInfinity, 0}));
  EXPECT_EQ(ComplexPow(zero, TComplex{0, 1}), (TComplex{kInfinity, 0}));
}
}  // namespace
