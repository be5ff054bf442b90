/*
 * Checks TruncateToInt32 on real64 and real32 input and WrappingSum's wrap around the int32 range.
 * Any value outside the range, infinities and NaN all give the lowest int32 instead of the
 * undefined behaviour of a plain cast.
 */
#include "framework/IntegerArithmetic.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32 kLowest = std::numeric_limits<int32>::min();
constexpr int32 kHighest = std::numeric_limits<int32>::max();

} // namespace

TEST(TruncateToInt32, TruncatesTowardZeroInsideTheRangeAndGivesTheLowestOutside)
{
  const struct
  {
    real64 value;
    int32 truncated;
  } cases[] = {
    {0.0, 0},
    {2.9, 2},
    {-2.9, -2},
    {2147483647.0, kHighest},
    {2147483647.9, kHighest},
    {-2147483648.0, kLowest},
    {-2147483648.9, kLowest},
    {2147483648.0, kLowest},
    {-2147483649.0, kLowest},
    {1e300, kLowest},
    {-1e300, kLowest},
    {std::numeric_limits<real64>::infinity(), kLowest},
    {-std::numeric_limits<real64>::infinity(), kLowest},
    {std::numeric_limits<real64>::quiet_NaN(), kLowest},
  };
  // The value streamed after each check names the failing case.
  for (const auto& [value, truncated] : cases)
    EXPECT_EQ(TruncateToInt32(value), truncated) << value;
}

TEST(TruncateToInt32, TakesRealThirtyTwoValuesAtTheEdgeOfTheRange)
{
  // A real32 cannot hold 2^31 − 1; its largest value below 2^31 is 2^31 − 128.
  EXPECT_EQ(TruncateToInt32(2147483520.0f), 2147483520) << "the largest real32 below 2^31";
  EXPECT_EQ(TruncateToInt32(-2147483648.0f), kLowest);
  // The next real32 below −2^31 is −2^31 − 256.
  EXPECT_EQ(TruncateToInt32(-2147483904.0f), kLowest) << "the real32 just below -2^31 is outside";
}

TEST(WrappingSum, WrapsAroundTheInt32Range)
{
  // Overflow wraps as in two's complement: the highest plus 1 becomes the lowest.
  EXPECT_EQ(WrappingSum(kHighest, 1), kLowest);
  EXPECT_EQ(WrappingSum(kLowest, -1), kHighest);
  EXPECT_EQ(WrappingSum(-1, -1), -2);
  EXPECT_EQ(WrappingSum(40, 2), 42);
}
