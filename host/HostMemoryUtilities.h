#pragma once

#include <cstddef>
#include <map>

#include "host/HostObject.h"
#include "platform/interfaces/IHostMemoryUtilities.h"

// The host's memory: counts the live blocks and bytes it handed out, and can
// be told to fail allocations, as a host out of memory would.
class HostMemoryUtilities : public HostObject<IHostMemoryUtilities>
{
public:
  ~HostMemoryUtilities() override;

  void* Allocate(uint32 byteCount) override;
  void Free(void* block) override;

  std::size_t LiveBlocks() const { return fBlocks.size(); }
  std::size_t LiveBytes() const { return fLiveBytes; }
  void SetFailAllocations(bool fail) { fFailAllocations = fail; }

private:
  std::map<void*, uint32> fBlocks;
  std::size_t fLiveBytes = 0;
  bool fFailAllocations = false;
};
