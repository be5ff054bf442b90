/*
 * Keeps recently cast shading tables in a list, the one used last at the front, within a byte
 * budget. TableOf looks a table up under the mutex, casts a missing one without it, then looks
 * again before keeping the new one and dropping tables from the back until it fits.
 */
#include "host/swatch/ShadingTableCache.h"

#include <algorithm>

std::shared_ptr<const ShadingTable> ShadingTableCache::TableOf(const SwatchRays& rays)
{
  const std::size_t bytes = ShadingTable::BytesOf(rays);
  // A table larger than the whole budget is neither cast nor kept.
  if (bytes > fBudget)
    return nullptr;
  {
    const std::lock_guard lock(fMutex);
    if (std::shared_ptr<const ShadingTable> kept = TakeKept(rays))
      return kept;
  }
  // Cast without the lock: another thread casting the same rays meanwhile
  // keeps its own table, and the one kept first stays.
  auto cast = std::make_shared<const ShadingTable>(rays);
  const std::lock_guard lock(fMutex);
  // Another thread may have kept a table of these rays while this one cast; that kept table is
  // answered and this cast is dropped.
  if (std::shared_ptr<const ShadingTable> kept = TakeKept(rays))
    return kept;
  // Ends at the latest when the list is empty, since bytes alone fits the budget.
  while (fBytes + bytes > fBudget)
  {
    fBytes -= ShadingTable::BytesOf(fTables.back()->Rays());
    fTables.pop_back();
  }
  fTables.push_front(cast);
  fBytes += bytes;
  return cast;
}

std::shared_ptr<const ShadingTable> ShadingTableCache::TakeKept(const SwatchRays& rays)
{
  const auto kept = std::ranges::find(fTables, rays, [](const auto& table) { return table->Rays(); });
  if (kept == fTables.end())
    return nullptr;
  // Moves the found entry to the front without copying the pointer.
  fTables.splice(fTables.begin(), fTables, kept);
  return fTables.front();
}

std::size_t ShadingTableCache::KeptCount() const
{
  const std::lock_guard lock(fMutex);
  return fTables.size();
}

std::size_t ShadingTableCache::KeptBytes() const
{
  const std::lock_guard lock(fMutex);
  return fBytes;
}

ShadingTableCache& ShadingTableCache::Shared()
{
  static ShadingTableCache cache;
  return cache;
}
