/*
 * Checks an allocator that keeps a byte limit. An allocation that would take the live bytes past
 * the limit returns null and adds one to a refusal count, and freed bytes become room again. Large
 * freed blocks are kept and handed back only for the same size, up to a bound on kept bytes. Kept
 * bytes do not count as live. Under AddressSanitizer, touching a kept block is reported.
 */
#include "host/core/HostMemoryUtilities.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(HostMemoryUtilities, RefusesWhatWouldTakeTheLiveBytesPastTheLimitAndCountsIt)
{
  HostMemoryUtilities memory;
  memory.SetLimit(100);
  void* const first = memory.Allocate(60);
  ASSERT_NE(first, nullptr);
  // 60 live plus 41 would be 101, one past the limit of 100, so this is refused and counted. The
  // 40 that follows makes exactly 100, which is allowed.
  EXPECT_EQ(memory.Allocate(41), nullptr);
  EXPECT_EQ(memory.Refused(), 1u);
  void* const second = memory.Allocate(40);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(memory.LiveBytes(), 100u);

  // Freed bytes are room again.
  memory.Free(first);
  // With the 60-byte block freed only 40 are live, so 60 fits again and the refusal count stays at
  // 1.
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
  // The limit drops below the 64 bytes already live; that block stays valid, but any further
  // allocation, however small, is over the limit.
  memory.SetLimit(32);
  EXPECT_EQ(memory.Allocate(1), nullptr);
  EXPECT_EQ(memory.Refused(), 1u);
  memory.Free(block);
}

} // namespace

namespace {


// 48 MiB, a size these tests show is kept when freed.
constexpr uint32 kLarge = 48u << 20;

TEST(KeptBlocks, ALargeBlockFreedIsHandedOutAgainForTheSameSize)
{
  HostMemoryUtilities memory;
  void* const first = memory.Allocate(kLarge);
  ASSERT_NE(first, nullptr);
  memory.Free(first);
  EXPECT_EQ(memory.LiveBytes(), 0u);
  EXPECT_EQ(memory.KeptBytes(), kLarge);

  // Another size is not served from it.
  void* const other = memory.Allocate(kLarge - 1);
  // kLarge − 1 is not served from the kept block. Asking for exactly kLarge then takes the kept
  // block, leaving nothing kept and 2 × kLarge − 1 live.
  EXPECT_NE(other, first);
  EXPECT_EQ(memory.Allocate(kLarge), first);
  EXPECT_EQ(memory.KeptBytes(), 0u);
  EXPECT_EQ(memory.LiveBytes(), 2u * kLarge - 1);
  memory.Free(other);
  memory.Free(first);
}

TEST(KeptBlocks, SmallBlocksAndBlocksBeyondTheBoundAreNotKept)
{
  HostMemoryUtilities memory;
  void* const small = memory.Allocate(HostMemoryUtilities::kSmallestKeptBlock - 1);
  memory.Free(small);
  EXPECT_EQ(memory.KeptBytes(), 0u);

  std::vector<void*> blocks;
  // One block more than fits under kMostKeptBytes is allocated and freed, so the kept total must
  // stop at fitting × kLarge.
  const std::size_t fitting = HostMemoryUtilities::kMostKeptBytes / kLarge;
  for (std::size_t i = 0; i <= fitting; ++i)
    blocks.push_back(memory.Allocate(kLarge));
  for (void* const block : blocks)
    memory.Free(block);
  EXPECT_EQ(memory.KeptBytes(), fitting * kLarge);
}

TEST(KeptBlocks, KeptBytesAreNotLiveAndTheLimitStillHolds)
{
  HostMemoryUtilities memory;
  memory.SetLimit(kLarge);
  void* const block = memory.Allocate(kLarge);
  memory.Free(block);
  // A kept block handed back is live again, so with the limit at kLarge even one more byte is
  // refused.
  EXPECT_EQ(memory.Allocate(kLarge), block);
  EXPECT_EQ(memory.Allocate(1), nullptr);
  EXPECT_EQ(memory.Refused(), 1u);
  memory.Free(block);
}

} // namespace

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ and Clang answers through __has_feature; any other compiler is
// taken as building without the sanitizer.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(KeptBlocksDeathTest, AKeptBlockUsedAfterItWasFreedIsReportedUnderAddressSanitizer)
{
  if (!kAddressSanitizer)
    GTEST_SKIP() << "only AddressSanitizer sees a use after free";
  HostMemoryUtilities memory;
  void* const block = memory.Allocate(kLarge);
  memory.Free(block);
  // The write lands inside the freed, kept block, and the expected message requires that block to
  // be poisoned while kept. The volatile cast keeps the write from being optimised away.
  EXPECT_DEATH(static_cast<volatile char*>(block)[kLarge / 2] = 1, "use-after-poison");
}

} // namespace
