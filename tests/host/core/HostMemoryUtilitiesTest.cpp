#include "host/core/HostMemoryUtilities.h"

#include <gtest/gtest.h>

namespace {

TEST(HostMemoryUtilities, RefusesWhatWouldTakeTheLiveBytesPastTheLimitAndCountsIt)
{
  HostMemoryUtilities memory;
  memory.SetLimit(100);
  void* const first = memory.Allocate(60);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(memory.Allocate(41), nullptr);
  EXPECT_EQ(memory.Refused(), 1u);
  void* const second = memory.Allocate(40);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(memory.LiveBytes(), 100u);

  // Freed bytes are room again.
  memory.Free(first);
  void* const third = memory.Allocate(60);
  EXPECT_NE(third, nullptr);
  EXPECT_EQ(memory.Refused(), 1u);
  memory.Free(second);
  memory.Free(third);
}

TEST(HostMemoryUtilities, ALimitBelowTheLiveBytesRefusesEvenTheSmallestBlock)
{
  HostMemoryUtilities memory;
  void* const block = memory.Allocate(64);
  memory.SetLimit(32);
  EXPECT_EQ(memory.Allocate(1), nullptr);
  EXPECT_EQ(memory.Refused(), 1u);
  memory.Free(block);
}

} // namespace
