#pragma once

#include <cstddef>
#include <limits>
#include <map>

#include "host/core/HostObject.h"
#include "platform/interfaces/IHostMemoryUtilities.h"

// The host's memory: counts the live blocks and bytes it handed out, and can
// be told to fail allocations, as a host out of memory would, or to hand out
// no more than a budget of live bytes.
class HostMemoryUtilities : public HostObject<IHostMemoryUtilities>
{
public:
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

private:
  std::map<void*, uint32> fBlocks;
  std::size_t fLiveBytes = 0;
  bool fFailAllocations = false;
  std::size_t fLimit = std::numeric_limits<std::size_t>::max();
  std::size_t fRefused = 0;
};
