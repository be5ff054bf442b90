/*
 * Holds the host interfaces the kit takes for itself: the shell globals and 3D utilities queried
 * from the shell and released in place, the tolerance read once from the first 3D utility, the
 * multiprocessing reference, and the six debug values. Each Acquire function pairs with its
 * Release function.
 */
#include "platform/kit/KitServices.h"

#include <cstddef>

#include "platform/interfaces/IKitShellInterface.h"
#include "platform/kit/MCResultCodes.h"

namespace {

constexpr MCErr kNoShell = 40;

std::array<IMCUnknown*, kKitShellGlobalIds.size()> gKitShellGlobals{};
std::array<IMCUnknown*, kKit3DUtilityIds.size()> gKit3DUtilities{};
real32 gKitTolerance = 0;
IMCUnknown* gKitMultiprocessing = nullptr;
std::array<uint32, 6> gKitDebugValues{};

template <std::size_t Count>
void QueryAll(IMCUnknown* shell, const std::array<TMCGUID, Count>& ids, std::array<IMCUnknown*, Count>& into)
{
  for (std::size_t i = 0; i < Count; ++i)
    shell->QueryInterface(ids[i], reinterpret_cast<void**>(&into[i]));
}

template <std::size_t Count>
void ReleaseAll(std::array<IMCUnknown*, Count>& held)
{
  for (IMCUnknown*& reference : held)
  {
    if (reference != nullptr)
      reference->Release();
    // The slot is nulled even when it was already null, so a repeated release, or a release after
    // a partial acquire, calls Release on nothing.
    reference = nullptr;
  }
}

} // namespace

MCErr AcquireShellInterfaceGlobals(IMCUnknown* shell)
{
  if (shell == nullptr)
    return kNoShell;
  QueryAll(shell, kKitShellGlobalIds, gKitShellGlobals);
  return MC_S_OK;
}

void ReleaseShellInterfaceGlobals()
{
  ReleaseAll(gKitShellGlobals);
}

void Acquire3DUtilities(IMCUnknown* shell)
{
  if (shell == nullptr)
    return;
  QueryAll(shell, kKit3DUtilityIds, gKit3DUtilities);
  // When the first query leaves null, the tolerance keeps its earlier value, which is 0 if it was
  // never read.
  if (gKit3DUtilities[0] != nullptr)
    gKitTolerance = static_cast<IKit3DUtilities*>(gKit3DUtilities[0])->GetTolerance();
}

void Release3DUtilities()
{
  ReleaseAll(gKit3DUtilities);
}

void StartMultiprocessing(IMCUnknown* multiprocessing)
{
  // The pointer is kept without AddRef, so EndMultiprocessing owes no Release.
  gKitMultiprocessing = multiprocessing;
}

void EndMultiprocessing()
{
  gKitMultiprocessing = nullptr;
}

void SetKitDebugValues(const std::array<uint32, 6>& values)
{
  gKitDebugValues = values;
}
