#pragma once

#include <cstddef>
#include <limits>
#include <map>

#include "host/core/HostObject.h"
#include "platform/interfaces/IHostMemoryUtilities.h"

// The host's memory: counts the live blocks and bytes it handed out, and can
// be told to fail allocations, as a host out of memory would, or to hand out
// no more than a budget of live bytes.
//
// Large blocks the module frees are kept for the next allocation of the same
// size: a Corners object is 48 MiB, which the C library hands back to the
// kernel when it is freed, so that making the class again would fault every
// page of it in anew. Under AddressSanitizer a kept block is poisoned until
// it is handed out again, so that a block used after it was freed is still
// found.
class HostMemoryUtilities : public HostObject<IHostMemoryUtilities>
{
public:
  static constexpr std::size_t kSmallestKeptBlock = std::size_t{1} << 20;
  static constexpr std::size_t kMostKeptBytes = std::size_t{256} << 20;

  ~HostMemoryUtilities() override;

  void* Allocate(uint32 byteCount) override;
  void Free(void* block) override;

  std::size_t LiveBlocks() const { return fBlocks.size(); }
  std::size_t LiveBytes() const { return fLiveBytes; }
  void SetFailAllocations(bool fail) { fFailAllocations = fail; }
  // Allocations that would take the live bytes past `bytes` fail.
  void SetLimit(std::size_t bytes) { fLimit = bytes; }
  std::size_t Limit() const { return fLimit; }
  // Allocations refused so far, by the limit or because they were told to fail.
  std::size_t Refused() const { return fRefused; }
  // Bytes of freed blocks kept for reuse.
  std::size_t KeptBytes() const { return fKeptBytes; }

private:
  // A kept block of `byteCount` bytes, or null.
  void* TakeKept(uint32 byteCount);
  // Keeps `block` for reuse when it is large and there is room; else frees it.
  void KeepOrFree(void* block, uint32 byteCount);

  std::map<void*, uint32> fBlocks;
  std::multimap<uint32, void*> fKept;
  std::size_t fKeptBytes = 0;
  std::size_t fLiveBytes = 0;
  bool fFailAllocations = false;
  std::size_t fLimit = std::numeric_limits<std::size_t>::max();
  std::size_t fRefused = 0;
};
