#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>

#include "host/swatch/ShadingTable.h"
#include "host/swatch/SwatchRays.h"

// The ray casts of the latest swatches, kept for the next swatch of the same
// subject at the same size and samples, as the live preview asks for one
// picture after another: at most a budget of bytes, the one used longest ago
// going first to make room. Safe to use from several threads at once.
class ShadingTableCache
{
public:
  // A 256-pixel swatch's table takes 5.5 MB, at four samples a pixel 22 MB.
  static constexpr std::size_t kBudget = std::size_t{64} << 20;

  explicit ShadingTableCache(std::size_t budget = kBudget) : fBudget(budget) {}

  // The table of `rays`, kept or cast now and kept; none when it alone takes
  // more than the budget, whose rays the renderer casts as it goes.
  std::shared_ptr<const ShadingTable> TableOf(const SwatchRays& rays);

  std::size_t KeptCount() const;
  std::size_t KeptBytes() const;

  // The cache the renderers of the process share.
  static ShadingTableCache& Shared();

private:
  // The kept table of `rays`, moved to the front as the one used last; null
  // when none is kept. Called with the mutex held.
  std::shared_ptr<const ShadingTable> TakeKept(const SwatchRays& rays);

  const std::size_t fBudget;
  mutable std::mutex fMutex;
  // The table used last first.
  std::list<std::shared_ptr<const ShadingTable>> fTables;
  std::size_t fBytes = 0;
};
