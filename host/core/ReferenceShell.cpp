/*
 * Builds an ordered table from interface ids to answering objects once, at construction, and
 * serves QueryInterface from it while recording every queried id. Utilities are numbered from 1
 * and stored at index number minus one. Numbers 7, 8 and 9 are the debug, memory and safe
 * utilities, and the rest are plain objects. Each utility reports its releases back by query
 * number, in order.
 */
#include "host/core/ReferenceShell.h"

void HostSafeUtilities::SafeOp05(uint32& record)
{
  ++fCalls;
  record = kRecord;
}

template <class Object>
void ReferenceShell::AnswerUtility(std::size_t queryNumber, Object& utility)
{
  IMCUnknown* const answered = &utility;
  fUtilities[queryNumber - 1] = answered;
  // A closure over the concrete object, so its count can be read whatever its type.
  fUtilityRefCounts[queryNumber - 1] = [&utility] { return utility.RefCount(); };
  utility.ObserveReleases([this, queryNumber] { fReleasedUtilities.push_back(queryNumber); });
  fAnswers.emplace_back(kHostUtilityIds[queryNumber - 1], answered);
}

ReferenceShell::ReferenceShell()
{
  for (std::size_t queryNumber = 1; queryNumber <= kHostUtilityCount; ++queryNumber)
  {
    if (queryNumber == 7)
      AnswerUtility(queryNumber, fDebug);
    else if (queryNumber == 8)
      AnswerUtility(queryNumber, fMemory);
    else if (queryNumber == 9)
      AnswerUtility(queryNumber, fSafe);
    else
      AnswerUtility(queryNumber, *fPlainUtilities.emplace_back(std::make_unique<HostObject<IMCUnknown>>()));
  }
  // Kit ids follow the utilities in the table. QueryInterface takes the first match, so an id
  // listed twice is answered by its earlier entry.
  for (const TMCGUID& id : kKitShellGlobalIds)
    fAnswers.emplace_back(id, fKitInterfaces.emplace_back(std::make_unique<HostObject<IMCUnknown>>()).get());
  fAnswers.emplace_back(kKit3DUtilityIds[0], &fKit3DUtilities);
  for (std::size_t i = 1; i < kKit3DUtilityIds.size(); ++i)
    fAnswers.emplace_back(kKit3DUtilityIds[i],
                          fKitInterfaces.emplace_back(std::make_unique<HostObject<IMCUnknown>>()).get());
}

MCErr ReferenceShell::QueryInterface(const TMCGUID& interfaceId, void** out)
{
  // Recorded before the lookup, so ids nobody answers are logged too.
  fQueriedIds.push_back(interfaceId);
  for (const auto& [id, answer] : fAnswers)
  {
    if (id == interfaceId)
    {
      StoreAnswer(out, answer);
      return MC_S_OK;
    }
  }
  return HostObject<IMCUnknown>::QueryInterface(interfaceId, out);
}

uint32 ReferenceShell::UtilityRefCount(std::size_t queryNumber) const
{
  return fUtilityRefCounts[queryNumber - 1]();
}

uint32 ReferenceShell::KitReferences() const
{
  uint32 references = fKit3DUtilities.RefCount();
  for (const auto& kitInterface : fKitInterfaces)
    references += kitInterface->RefCount();
  return references;
}
