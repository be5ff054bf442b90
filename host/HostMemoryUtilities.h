#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <mutex>

#include "host/HostObject.h"
#include "platform/interfaces/IHostMemoryUtilities.h"

// The host's memory: counts the live blocks and bytes it handed out, and can
// be told to fail allocations, as a host out of memory would, or to hand out
// no more than a budget of live bytes.
//
// Large blocks the module frees are kept for the next allocation of the same
// size: a Corners object is 48 MiB, which the C library hands back to the
// kernel when it is freed, so that making the class again would fault every
// page of it in anew. Under AddressSanitizer nothing is kept, so that a block
// used after it was freed is still found. A block of several megabytes is
// mapped in huge pages where the kernel has them, so that even the first
// Corners faults in 24 pages rather than 12,000.
//
// Threads that render with shaders of their own may allocate at once: every
// call holds a mutex.
class HostMemoryUtilities : public HostObject<IHostMemoryUtilities>
{
public:
  static constexpr std::size_t kSmallestKeptBlock = std::size_t{1} << 20;
#if defined(__SANITIZE_ADDRESS__)
  static constexpr std::size_t kMostKeptBytes = 0;
#elif defined(__has_feature)
  static constexpr std::size_t kMostKeptBytes = __has_feature(address_sanitizer) ? 0 : std::size_t{256} << 20;
#else
  static constexpr std::size_t kMostKeptBytes = std::size_t{256} << 20;
#endif

  ~HostMemoryUtilities() override;

  void* Allocate(uint32 byteCount) override;
  void Free(void* block) override;

  std::size_t LiveBlocks() const;
  std::size_t LiveBytes() const;
  void SetFailAllocations(bool fail);
  // Allocations that would take the live bytes past `bytes` fail.
  void SetLimit(std::size_t bytes);
  std::size_t Limit() const;
  // Allocations refused so far, by the limit or because they were told to fail.
  std::size_t Refused() const;
  // Bytes of freed blocks kept for reuse.
  std::size_t KeptBytes() const;

private:
  // A kept block of `byteCount` bytes, or null.
  void* TakeKept(uint32 byteCount);
  // Keeps `block` for reuse when it is large and there is room; else frees it.
  void KeepOrFree(void* block, uint32 byteCount);

  mutable std::mutex fMutex;
  std::map<void*, uint32> fBlocks;
  std::multimap<uint32, void*> fKept;
  std::size_t fKeptBytes = 0;
  std::size_t fLiveBytes = 0;
  bool fFailAllocations = false;
  std::size_t fLimit = std::numeric_limits<std::size_t>::max();
  std::size_t fRefused = 0;
};
