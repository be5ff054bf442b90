#include "framework/HostUtilities.h"

#include <array>

#include "framework/TBasicUnknown.h"
#include "platform/interfaces/IHostUtility.h"
#include "platform/kit/HostUtilityReferences.h"
#include "platform/kit/KitServices.h"
#include "platform/kit/TMCCountedPtr.h"
#include "platform/runtime/CrtAssertion.h"

namespace {

// References 2 to 5 and 10 to 21, by query number; 1, 7, 8 and 9 are the
// kit's named references and 6 is held by its own counted pointer.
std::array<IMCUnknown*, kHostUtilityCount + 1> gHeldUtilities{};

// Host utility no. 6 lives in a counted pointer whose destructor, run when the
// library is unloaded, gives back anything still held.
TMCCountedPtr<IMCUnknown> gHostUtility6;

// Filled once at start-up from the safe utilities; nothing reads it.
uint32 gSafeUtilitiesRecord = 0;

constexpr std::array<std::size_t, kHostUtilityCount> kReleaseOrder{10, 5, 8, 7, 9, 4, 3, 2, 1, 6, 17,
                                                                   16, 15, 14, 13, 12, 11, 21, 18, 19, 20};

// The address the query for `queryNumber` writes its answer to.
void** ReferenceSlot(std::size_t queryNumber)
{
  switch (queryNumber)
  {
  case 1:
    return reinterpret_cast<void**>(&gShellUtilities);
  case 6:
    return gHostUtility6.OutArgument();
  case 7:
    return reinterpret_cast<void**>(&gDebugUtilities);
  case 8:
    return reinterpret_cast<void**>(&gMemoryUtilities);
  case 9:
    return reinterpret_cast<void**>(&gShSafeUtilities);
  default:
    return reinterpret_cast<void**>(&gHeldUtilities[queryNumber]);
  }
}

void ReleaseReference(std::size_t queryNumber)
{
  if (queryNumber == 6)
  {
    gHostUtility6.Reset();
    return;
  }
  ReleaseAndClear(ReferenceSlot(queryNumber));
}

} // namespace

void AcquireHostUtilities(IMCUnknown* shell)
{
  if (shell == nullptr)
  {
    runtime::CrtReportAssertion("utilities", "COMSafeUtilities", 142);
    return;
  }
  for (std::size_t queryNumber = 1; queryNumber <= kHostUtilityCount; ++queryNumber)
    shell->QueryInterface(kHostUtilityIds[queryNumber - 1], ReferenceSlot(queryNumber));

  // The host answers its safe and debug utilities; a host that does not is
  // not supported, but it must not bring the module down.
  uint32 safeRecord = 0;
  if (gShSafeUtilities != nullptr)
    gShSafeUtilities->SafeOp05(safeRecord);
  gSafeUtilitiesRecord = safeRecord;

  StartMultiprocessing(gHeldUtilities[5]);

  std::array<uint32, 6> debugValues{};
  if (gDebugUtilities != nullptr)
    gDebugUtilities->DebugOp11(debugValues[0], debugValues[1], debugValues[2], debugValues[3], debugValues[4],
                               debugValues[5]);
  SetKitDebugValues(debugValues);
}

void ReleaseHostUtilities()
{
  for (const std::size_t queryNumber : kReleaseOrder)
    ReleaseReference(queryNumber);
  EndMultiprocessing();
}
