/*
 * Hands out the module's memory under one mutex, recording each live block's size in fBlocks so
 * that Free can check and count it. Freed blocks of at least kSmallestKeptBlock are kept in fKept,
 * up to kMostKeptBytes in all, and are reused only for a request of exactly their size.
 */
#include "host/HostMemoryUtilities.h"

#include <sys/mman.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// The kernel maps memory in pages of 4 KiB, or of 2 MiB where asked.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// A new block; one of a huge page or more is asked to be mapped in huge
// pages, so that a component that fills tens of megabytes (Corners' grid)
// faults them in at once rather than 4 KiB at a time.
void* NewBlock(uint32 byteCount)
{
  // A zero-byte request still gets a distinct block, since fBlocks is keyed by address.
  if (byteCount < kHugePage)
    return std::malloc(byteCount == 0 ? 1 : byteCount);
  // aligned_alloc takes a size that is a multiple of the alignment, so 3 MiB rounds up to 4 MiB.
  const std::size_t rounded = (byteCount + kHugePage - 1) / kHugePage * kHugePage;
  void* const block = std::aligned_alloc(kHugePage, rounded);
  if (block != nullptr)
    ::madvise(block, rounded, MADV_HUGEPAGE);
  return block;
}

} // namespace

HostMemoryUtilities::~HostMemoryUtilities()
{
  // Blocks the module never freed are released here along with the kept ones.
  for (const auto& [block, size] : fBlocks)
    std::free(block);
  for (const auto& [size, block] : fKept)
    std::free(block);
}

void* HostMemoryUtilities::Allocate(uint32 byteCount)
{
  const std::scoped_lock lock(fMutex);
  // Testing fLiveBytes > fLimit first keeps fLimit - fLiveBytes from wrapping after SetLimit
  // lowers the limit: with a limit of 100 and 120 bytes live, the request is refused at once.
  void* const block = fFailAllocations || fLiveBytes > fLimit || byteCount > fLimit - fLiveBytes
                          ? nullptr
                          : TakeKept(byteCount);
  // A block that NewBlock could not get is counted as refused too.
  if (block == nullptr)
  {
    ++fRefused;
    return nullptr;
  }
  fBlocks.emplace(block, byteCount);
  fLiveBytes += byteCount;
  return block;
}

void HostMemoryUtilities::Free(void* block)
{
  if (block == nullptr)
    return;
  const std::scoped_lock lock(fMutex);
  const auto found = fBlocks.find(block);
  // An unknown address throws before any count changes.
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
  if (kept == fKept.end())
    return NewBlock(byteCount);
  void* const block = kept->second;
  fKeptBytes -= byteCount;
  fKept.erase(kept);
  return block;
}

void HostMemoryUtilities::KeepOrFree(void* block, uint32 byteCount)
{
  // Under AddressSanitizer kMostKeptBytes is 0, so 0 - 0 leaves no room and every block is freed.
  if (byteCount < kSmallestKeptBlock || byteCount > kMostKeptBytes - fKeptBytes)
  {
    std::free(block);
    return;
  }
  fKept.emplace(byteCount, block);
  fKeptBytes += byteCount;
}

std::size_t HostMemoryUtilities::LiveBlocks() const
{
  const std::scoped_lock lock(fMutex);
  return fBlocks.size();
}

std::size_t HostMemoryUtilities::LiveBytes() const
{
  const std::scoped_lock lock(fMutex);
  return fLiveBytes;
}

void HostMemoryUtilities::SetFailAllocations(bool fail)
{
  const std::scoped_lock lock(fMutex);
  fFailAllocations = fail;
}

void HostMemoryUtilities::SetLimit(std::size_t bytes)
{
  const std::scoped_lock lock(fMutex);
  fLimit = bytes;
}

std::size_t HostMemoryUtilities::Limit() const
{
  const std::scoped_lock lock(fMutex);
  return fLimit;
}

std::size_t HostMemoryUtilities::Refused() const
{
  const std::scoped_lock lock(fMutex);
  return fRefused;
}

std::size_t HostMemoryUtilities::KeptBytes() const
{
  const std::scoped_lock lock(fMutex);
  return fKeptBytes;
}
