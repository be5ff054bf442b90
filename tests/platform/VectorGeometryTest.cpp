/*
 * Checks the kit's vector, matrix, box and transform basics: per-axis arithmetic, products and
 * lengths computed in double, normalisation and angles that refuse degenerate input, matrix
 * products on either side, and default values.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/kit/TAffineTransform.h"
#include "platform/kit/TBBox.h"
#include "platform/kit/TMatrix33.h"
#include "platform/kit/TTransform.h"
#include "platform/kit/TVector3.h"
#include "tests/platform/KitPrinters.h"

TEST(TVector3, DifferenceIsPerAxis)
{
  EXPECT_EQ((TVector3{5, 7, 9} - TVector3{1, 2, 3}), (TVector3{4, 5, 6}));
  EXPECT_EQ(TVector3(), TVector3::kZero);
}

TEST(TVector3, DotProductAndSquaredLengthAreExactInDouble)
{
  // 4097² = 16785409 needs 25 bits: in real32 it would round to 16785408.
  EXPECT_EQ(SquaredLength(TVector3{4097, 0, 0}), 16785409.0);
  // 4097·4097 + 1·3 + 2·(−4) = 16785409 + 3 − 8, which is exact only if the sum is kept in double.
  EXPECT_EQ(DotProduct(TVector3{4097, 1, 2}, TVector3{4097, 3, -4}), 16785409.0 + 3.0 - 8.0);
}

TEST(TVector3, AddsNegatesAndScales)
{
  TVector3 v{1, 2, 3};
  v += TVector3{0.5f, 0.5f, 0.5f};
  EXPECT_EQ(v, (TVector3{1.5f, 2.5f, 3.5f}));
  v *= 2;
  EXPECT_EQ(v, (TVector3{3, 5, 7}));
  EXPECT_EQ((TVector3{1, 2, 3} + TVector3{4, -5, 0.5f}), (TVector3{5, -3, 3.5f}));
  EXPECT_EQ((-TVector3{1, -2, 0}), (TVector3{-1, 2, -0.0f}));
  EXPECT_EQ((TVector3{1, -2, 3} * 0.5f), (TVector3{0.5f, -1, 1.5f}));
  EXPECT_EQ((2.0f * TVector3{1, -2, 3}), (TVector3{2, -4, 6}));
}

TEST(TVector3, CrossProductIsRightHandedAndExactInDouble)
{
  EXPECT_EQ(CrossProduct({1, 0, 0}, {0, 1, 0}), (TVector3{0, 0, 1}));
  EXPECT_EQ(CrossProduct({0, 1, 0}, {1, 0, 0}), (TVector3{0, 0, -1}));
  // 4097² − 4096² = 8193; in real32 4097² rounds down and the difference is 8192.
  EXPECT_EQ(CrossProduct({0, 4097, 4096}, {0, 4096, 4097}).x, 8193.0f);
}

TEST(TVector3, LengthAndNormalisationWithAThreshold)
{
  EXPECT_EQ(Length({3, 4, 0}), 5.0);
  TVector3 v{0, 3, 4};
  // (0, 3, 4) has length 5, so it becomes (0, 3/5, 4/5).
  EXPECT_TRUE(Normalize(v));
  EXPECT_EQ(v, (TVector3{0, 0.6f, 0.8f}));

  TVector3 zero;
  EXPECT_FALSE(Normalize(zero)) << "a zero vector is left as it is, not divided by 0";
  EXPECT_EQ(zero, TVector3::kZero);
  TVector3 shortOne{0, 0, 0.5f};
  // The length must exceed the threshold: 0.5 against 0.5 refuses and leaves the vector, while 0.5
  // against 0.25 normalises it to (0, 0, 1).
  EXPECT_FALSE(Normalize(shortOne, 0.5));
  EXPECT_EQ(shortOne, (TVector3{0, 0, 0.5f})) << "a length at the threshold stays";
  EXPECT_TRUE(Normalize(shortOne, 0.25));
  EXPECT_EQ(shortOne, (TVector3{0, 0, 1}));
}

TEST(TVector3, AngleBetweenStaysDefinedForParallelVectors)
{
  // (1, 1, 1) with itself: 3 / (√3 · √3) rounds above 1 in double.
  const TVector3 diagonal{1, 1, 1};
  ASSERT_GT(DotProduct(diagonal, diagonal) / (Length(diagonal) * Length(diagonal)), 1.0);
  // The expected 0 shows the cosine is held to 1 before acos, which would give NaN above 1; the
  // opposite vector likewise gives exactly π.
  EXPECT_EQ(AngleBetween(diagonal, diagonal), 0.0);
  EXPECT_EQ(AngleBetween(diagonal, -diagonal), std::acos(-1.0));
  EXPECT_DOUBLE_EQ(*AngleBetween({1, 0, 0}, {0, 2, 0}), std::acos(-1.0) / 2);
  EXPECT_FALSE(AngleBetween({}, {1, 0, 0}).has_value()) << "no angle to a zero vector";
  EXPECT_FALSE(AngleBetween({1, 0, 0}, {}).has_value());
  constexpr real32 kInfinity = std::numeric_limits<real32>::infinity();
  EXPECT_FALSE(AngleBetween({kInfinity, 0, 0}, {1, 0, 0}).has_value()) << "nor to an infinite one";
}

TEST(TMatrix33, NewMatrixIsZeroAndIdentityIsTheConstant)
{
  const TMatrix33 zero;
  const TMatrix33& identity = TMatrix33::kIdentity;
  for (std::size_t row = 0; row < 3; ++row)
    for (std::size_t column = 0; column < 3; ++column)
    {
      EXPECT_EQ(zero(row, column), 0.0f);
      EXPECT_EQ(identity(row, column), row == column ? 1.0f : 0.0f);
    }
}

TEST(TMatrix33, TimesAColumnARowAndAScalar)
{
  const TMatrix33 m{{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}};
  // Rows give 1 − 3, 4 − 6 and 7 − 9, each −2; columns give 1 − 7, 2 − 8 and 3 − 9, each −6, so
  // the side the vector stands on matters.
  EXPECT_EQ((m * TVector3{1, 0, -1}), (TVector3{-2, -2, -2})) << "rows dotted with the vector";
  EXPECT_EQ((TVector3{1, 0, -1} * m), (TVector3{-6, -6, -6})) << "the vector dotted with the columns";
  // Multiplying by (0, 0, −1) picks out the third column, negated.
  EXPECT_EQ((m * TVector3{0, 0, -1}), (TVector3{-3, -6, -9}));
  const TMatrix33 half = m * 0.5f;
  EXPECT_EQ(half, (TMatrix33{{{{0.5f, 1, 1.5f}, {2, 2.5f, 3}, {3.5f, 4, 4.5f}}}}));
  // A scalar on the left of a matrix works too: −1 times the identity negates the vector.
  EXPECT_EQ((-1.0f * TMatrix33::kIdentity * TVector3{1, 2, 3}), (TVector3{-1, -2, -3}));
}

TEST(TAffineTransform, NewTransformIsTheIdentity)
{
  const TAffineTransform transform;
  EXPECT_EQ(transform.fMatrix, TMatrix33::kIdentity);
  EXPECT_EQ(transform.fTranslation, TVector3::kZero);
}

TEST(TBBox, SizesAreMaximumMinusMinimum)
{
  const TBBox box{{-1, 2, 0.5f}, {3, 2, 4}};
  // 3 − (−1) = 4, 2 − 2 = 0 and 4 − 0.5 = 3.5; a flat box has size 0 on that axis.
  EXPECT_EQ(box.GetSizeX(), 4.0f);
  EXPECT_EQ(box.GetSizeY(), 0.0f);
  EXPECT_EQ(box.GetSizeZ(), 3.5f);
  TBBox copy;
  copy = box;
  EXPECT_EQ(copy, box);
}

TEST(TTransform, NewRecordScalesByOne)
{
  const TTransform identity;
  EXPECT_EQ(identity.UniformScale(), 1.0f);
  EXPECT_EQ(identity.NonUniformScale(), (TVector3{1, 1, 1}));
  // The first argument is the uniform scale and the second the per-axis scale.
  const TTransform scaled(2, {1, 3, 5});
  EXPECT_EQ(scaled.UniformScale(), 2.0f);
  EXPECT_EQ(scaled.NonUniformScale(), (TVector3{1, 3, 5}));
}
