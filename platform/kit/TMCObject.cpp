#include "platform/kit/TMCObject.h"

#include <limits>

#include "platform/interfaces/IHostMemoryUtilities.h"
#include "platform/kit/HostUtilityReferences.h"
#include "platform/kit/MCAssert.h"

void* TMCObject::operator new(std::size_t size) noexcept
{
  if (gMemoryUtilities == nullptr)
  {
    MCReportAssertion("MCObject", 34, "gMemoryUtilities");
    return nullptr;
  }
  if (size > std::numeric_limits<uint32>::max())
  {
    // The host counts in 32 bits: a cut size would hand back too small a block.
    MCReportAssertion("MCObject", 39, "size <= 0xFFFFFFFF");
    return nullptr;
  }
  return gMemoryUtilities->Allocate(static_cast<uint32>(size));
}

void TMCObject::operator delete(void* block) noexcept
{
  if (gMemoryUtilities != nullptr)
    gMemoryUtilities->Free(block);
}
