#include "host/tree/ClosestName.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// Levenshtein's distance: insertions, deletions and substitutions.
std::size_t EditDistance(std::string_view from, std::string_view to)
{
  std::vector<std::size_t> previous(to.size() + 1);
  std::iota(previous.begin(), previous.end(), std::size_t{0});
  std::vector<std::size_t> current(to.size() + 1);
  for (std::size_t i = 1; i <= from.size(); ++i)
  {
    current[0] = i;
    for (std::size_t j = 1; j <= to.size(); ++j)
    {
      const std::size_t substitution = previous[j - 1] + (from[i - 1] == to[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
    }
    std::swap(previous, current);
  }
  return previous[to.size()];
}

} // namespace

std::string_view ClosestName(std::string_view name, std::span<const std::string_view> names)
{
  std::string_view closest;
  std::size_t closestDistance = std::numeric_limits<std::size_t>::max();
  for (const std::string_view candidate : names)
  {
    const std::size_t distance = EditDistance(name, candidate);
    if (distance < closestDistance)
    {
      closest = candidate;
      closestDistance = distance;
    }
  }
  return closest;
}
