/*
 * Hands out the module's blocks from the C heap and tracks each live block's size in fBlocks so
 * that Free can return its bytes to the live total. Allocate first refuses when told to fail or
 * when the budget has no room, then reuses a kept block of exactly the requested size or mallocs a
 * new one. Free forgets the block and either keeps it, poisoned under AddressSanitizer, in fKept
 * keyed by size, or frees it. The destructor frees every live and kept block.
 */
#include "host/core/HostMemoryUtilities.h"

#include <cstdlib>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define FENNOWICK_ASAN 1 // NOLINT(cppcoreguidelines-macro-usage): a header to include, or not
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FENNOWICK_ASAN 1 // NOLINT(cppcoreguidelines-macro-usage): a header to include, or not
#endif
#endif
#ifdef FENNOWICK_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

// A kept block is freed memory to the module: AddressSanitizer reports any
// use of it until it is handed out again.
void MarkKept([[maybe_unused]] void* block, [[maybe_unused]] std::size_t byteCount)
{
#ifdef FENNOWICK_ASAN
  __asan_poison_memory_region(block, byteCount);
#endif
}

void MarkHandedOut([[maybe_unused]] void* block, [[maybe_unused]] std::size_t byteCount)
{
#ifdef FENNOWICK_ASAN
  __asan_unpoison_memory_region(block, byteCount);
#endif
}

} // namespace

HostMemoryUtilities::~HostMemoryUtilities()
{
  for (const auto& [block, size] : fBlocks)
    std::free(block);
  for (const auto& [size, block] : fKept)
  {
    MarkHandedOut(block, size);
    std::free(block);
  }
}

void* HostMemoryUtilities::Allocate(uint32 byteCount)
{
  // Live bytes above the limit are tested first, so that fLimit - fLiveBytes cannot wrap after the
  // limit was lowered: with limit 100 and 60 live, 40 bytes pass and 50 are refused.
  void* const block = fFailAllocations || fLiveBytes > fLimit || byteCount > fLimit - fLiveBytes
                          ? nullptr
                          : TakeKept(byteCount);
  if (block == nullptr)
  {
    ++fRefused;
    return nullptr;
  }
  // A zero-byte request still gets a distinct one-byte block from TakeKept, so its address is a
  // unique key here.
  fBlocks.emplace(block, byteCount);
  fLiveBytes += byteCount;
  return block;
}

void HostMemoryUtilities::Free(void* block)
{
  if (block == nullptr)
    return;
  const auto found = fBlocks.find(block);
  // A block freed twice is caught here too, since the first Free erased its entry.
  if (found == fBlocks.end())
    throw std::logic_error("the module freed a block the host did not hand out");
  const uint32 byteCount = found->second;
  fLiveBytes -= byteCount;
  fBlocks.erase(found);
  KeepOrFree(block, byteCount);
}

void* HostMemoryUtilities::TakeKept(uint32 byteCount)
{
  const auto kept = fKept.find(byteCount);
  // Asking for 1 byte when 0 are wanted keeps malloc's answer non-null, so a zero-byte allocation
  // is not counted as refused.
  if (kept == fKept.end())
    return std::malloc(byteCount == 0 ? 1 : byteCount);
  void* const block = kept->second;
  fKeptBytes -= byteCount;
  fKept.erase(kept);
  // Unpoisoned before the module may use it again.
  MarkHandedOut(block, byteCount);
  return block;
}

void HostMemoryUtilities::KeepOrFree(void* block, uint32 byteCount)
{
  // fKeptBytes never exceeds kMostKeptBytes, so the subtraction cannot wrap; with 255 MiB kept, a
  // 2 MiB block is freed rather than kept.
  if (byteCount < kSmallestKeptBlock || byteCount > kMostKeptBytes - fKeptBytes)
  {
    std::free(block);
    return;
  }
  MarkKept(block, byteCount);
  fKept.emplace(byteCount, block);
  fKeptBytes += byteCount;
}
