#include "host/core/HostMemoryUtilities.h"

#include <cstdlib>
#include <stdexcept>

HostMemoryUtilities::~HostMemoryUtilities()
{
  for (const auto& [block, size] : fBlocks)
    std::free(block);
}

void* HostMemoryUtilities::Allocate(uint32 byteCount)
{
  void* const block = fFailAllocations || fLiveBytes > fLimit || byteCount > fLimit - fLiveBytes
                          ? nullptr
                          : std::malloc(byteCount == 0 ? 1 : byteCount);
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
  const auto found = fBlocks.find(block);
  if (found == fBlocks.end())
    throw std::logic_error("the module freed a block the host did not hand out");
  fLiveBytes -= found->second;
  fBlocks.erase(found);
  std::free(block);
}
