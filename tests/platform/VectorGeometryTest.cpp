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
  EXPECT_EQ(DotProduct(TVector3{4097, 1, 2}, TVector3{4097, 3, -4}), 16785409.0 + 3.0 - 8.0);
}

TEST(TVector3, AddsAndScales)
{
  TVector3 v{1, 2, 3};
  v += TVector3{0.5f, 0.5f, 0.5f};
  EXPECT_EQ(v, (TVector3{1.5f, 2.5f, 3.5f}));
  v *= 2;
  EXPECT_EQ(v, (TVector3{3, 5, 7}));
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

TEST(TAffineTransform, NewTransformIsTheIdentity)
{
  const TAffineTransform transform;
  EXPECT_EQ(transform.fMatrix, TMatrix33::kIdentity);
  EXPECT_EQ(transform.fTranslation, TVector3::kZero);
}

TEST(TBBox, SizesAreMaximumMinusMinimum)
{
  const TBBox box{{-1, 2, 0.5f}, {3, 2, 4}};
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
  const TTransform scaled(2, {1, 3, 5});
  EXPECT_EQ(scaled.UniformScale(), 2.0f);
  EXPECT_EQ(scaled.NonUniformScale(), (TVector3{1, 3, 5}));
}
