#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "host/core/HostDebugUtilities.h"
#include "host/core/HostMemoryUtilities.h"
#include "host/core/HostObject.h"
#include "platform/interfaces/IHostSafeUtilities.h"
#include "platform/interfaces/IHostUtility.h"
#include "platform/interfaces/IKitShellInterface.h"

// The safe utilities: hand out their 4-byte start-up record.
class HostSafeUtilities : public HostObject<IHostSafeUtilities>
{
public:
  static constexpr uint32 kRecord = 0x5AFE0001;

  void SafeOp05(uint32& record) override;
  int Calls() const { return fCalls; }

private:
  int fCalls = 0;
};

// The first of the kit's 3D utilities.
class HostKit3DUtilities : public HostObject<IKit3DUtilities>
{
public:
  real32 GetTolerance() override { return 1e-4f; }
};

// The host's shell as it is handed to MCDllInit: answers the 21 utility ids
// and the kit's further ids, and keeps what it was asked and what was
// released, in order.
class ReferenceShell : public HostObject<IMCUnknown>
{
public:
  ReferenceShell();

  MCErr QueryInterface(const TMCGUID& interfaceId, void** out) override;

  HostMemoryUtilities& Memory() { return fMemory; }
  const HostMemoryUtilities& Memory() const { return fMemory; }
  HostDebugUtilities& Debug() { return fDebug; }
  HostSafeUtilities& Safe() { return fSafe; }

  // The utility answered for query number 1 to 21.
  IMCUnknown* Utility(std::size_t queryNumber) const { return fUtilities[queryNumber - 1]; }
  uint32 UtilityRefCount(std::size_t queryNumber) const;

  const std::vector<TMCGUID>& QueriedIds() const { return fQueriedIds; }
  // Query numbers of the utilities, in the order the module released them.
  const std::vector<std::size_t>& ReleasedUtilities() const { return fReleasedUtilities; }
  // References the module holds on the kit's further interfaces.
  uint32 KitReferences() const;

private:
  template <class Object>
  void AnswerUtility(std::size_t queryNumber, Object& utility);

  HostMemoryUtilities fMemory;
  HostDebugUtilities fDebug;
  HostSafeUtilities fSafe;
  std::vector<std::unique_ptr<HostObject<IMCUnknown>>> fPlainUtilities;
  std::array<IMCUnknown*, kHostUtilityCount> fUtilities{};
  std::array<std::function<uint32()>, kHostUtilityCount> fUtilityRefCounts;

  HostKit3DUtilities fKit3DUtilities;
  std::vector<std::unique_ptr<HostObject<IMCUnknown>>> fKitInterfaces;

  std::vector<std::pair<TMCGUID, IMCUnknown*>> fAnswers;
  std::vector<TMCGUID> fQueriedIds;
  std::vector<std::size_t> fReleasedUtilities;
};
