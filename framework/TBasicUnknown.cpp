/*
 * Implements the counting part shared by a component's interface parts. A query finds a part
 * locally or passes to the outer. While aggregated the count lives on the outer, else in
 * fRefCount, which starts at 1. gLiveObjectCount rises and falls with each object.
 */
#include "framework/TBasicUnknown.h"

#include <utility>

#include "framework/ModuleState.h"
#include "framework/TMCException.h"

namespace {
constexpr uint32 kOuterDestroys = 0xFFFFFFFF;
} // namespace

void ReleaseAndClear(void** out)
{
  if (*out != nullptr)
    static_cast<IMCUnknown*>(*out)->Release();
  *out = nullptr;
}

void StoreWithReference(void** out, IMCUnknown* answer)
{
  answer->AddRef();
  void* const held = std::exchange(*out, answer);
  if (held != nullptr)
    static_cast<IMCUnknown*>(held)->Release();
}

TBasicUnknown::TBasicUnknown() : fRefCount(1), fOuter(nullptr)
{
  ++gLiveObjectCount;
}

TBasicUnknown::~TBasicUnknown()
{
  --gLiveObjectCount;
}

IMCUnknown* TBasicUnknown::FindInterfacePart(const TMCGUID& interfaceId)
{
  return interfaceId == IMCUnknown::kId ? static_cast<IMCUnknown*>(this) : nullptr;
}

MCErr TBasicUnknown::QueryInterface(const TMCGUID& interfaceId, void** out)
{
  if (IMCUnknown* const part = FindInterfacePart(interfaceId))
  {
    StoreWithReference(out, part);
    return MC_S_OK;
  }
  // A part this object lacks is asked of the outer, and the outer's answer stands as it is.
  if (fOuter != nullptr)
    return fOuter->QueryInterface(interfaceId, out);
  ReleaseAndClear(out);
  return MC_E_NO_INTERFACE;
}

uint32 TBasicUnknown::AddRef()
{
  if (fOuter != nullptr)
    return fOuter->AddRef();
  return static_cast<uint32>(++fRefCount);
}

uint32 TBasicUnknown::Release()
{
  if (fOuter != nullptr)
  {
    const uint32 outerCount = fOuter->Release();
    // When the outer's release answers all ones, this object deletes itself too.
    if (outerCount == kOuterDestroys)
      delete this;
    return outerCount;
  }
  --fRefCount;
  if (fRefCount == 0)
  {
    delete this;
    return 0;
  }
  // A count below zero means one release too many, and the throw comes after the decrement.
  if (fRefCount < 0)
    throw TMCException(MC_E_REFCOUNT_UNDERFLOW, nullptr, 0);
  return static_cast<uint32>(fRefCount);
}
