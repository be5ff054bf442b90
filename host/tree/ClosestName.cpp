#include "host/tree/ClosestName.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <numeric>
#include <vector>

namespace {

constexpr std::size_t kFar = std::numeric_limits<std::size_t>::max();
// The fewest letters typed that a name starting with them is taken for.
constexpr std::size_t kShortestStart = 3;

// The letters and digits of `text`, in lower case: "Spoke count" and
// "spoke_count" are one name to a person.
std::string Folded(std::string_view text)
{
  std::string folded;
  for (const char character : text)
  {
    if (character >= 'A' && character <= 'Z')
      folded.push_back(static_cast<char>(character - 'A' + 'a'));
    else if ((character >= 'a' && character <= 'z') || (character >= '0' && character <= '9'))
      folded.push_back(character);
  }
  return folded;
}

// Edits from one to the other: a character inserted, deleted or
// substituted, or two neighbours swapped, as a typing slip makes them.
std::size_t EditDistance(std::string_view from, std::string_view to)
{
  const std::size_t width = to.size() + 1;
  std::vector<std::size_t> table((from.size() + 1) * width);
  const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return table[i * width + j]; };
  std::iota(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(width), std::size_t{0});
  for (std::size_t i = 1; i <= from.size(); ++i)
  {
    at(i, 0) = i;
    for (std::size_t j = 1; j <= to.size(); ++j)
    {
      const std::size_t substitution = at(i - 1, j - 1) + (from[i - 1] == to[j - 1] ? 0 : 1);
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, substitution});
      if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1])
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  }
  return at(from.size(), to.size());
}

// The most edits a suggestion may be away: a third of the letters typed,
// and at least one.
std::size_t MostEdits(const std::string& typed)
{
  return std::max<std::size_t>(1, (typed.size() + 2) / 3);
}

// How far `form`, a name or label, is from the letters typed; kFar past
// the most edits, as lengths that far apart show without counting (a
// typed name may be as long as a file holds).
std::size_t Distance(const std::string& typed, std::string_view form)
{
  if (form.empty())
    return kFar;
  const std::string folded = Folded(form);
  if (folded == typed)
    return 0;
  if (typed.size() >= kShortestStart && folded.starts_with(typed))
    return 1;
  const std::size_t lengthApart =
    typed.size() > folded.size() ? typed.size() - folded.size() : folded.size() - typed.size();
  if (lengthApart > MostEdits(typed))
    return kFar;
  return EditDistance(typed, folded);
}

std::vector<NameAndLabel> Unlabelled(std::span<const std::string_view> names)
{
  std::vector<NameAndLabel> candidates;
  candidates.reserve(names.size());
  for (const std::string_view name : names)
    candidates.push_back({name, {}});
  return candidates;
}

} // namespace

std::string_view ClosestName(std::string_view typed, std::span<const NameAndLabel> candidates)
{
  const std::string folded = Folded(typed);
  if (folded.empty())
    return {};
  std::string_view closest;
  std::size_t closestDistance = MostEdits(folded) + 1;
  for (const NameAndLabel& candidate : candidates)
  {
    const std::size_t distance = std::min(Distance(folded, candidate.name), Distance(folded, candidate.label));
    if (distance < closestDistance)
    {
      closest = candidate.name;
      closestDistance = distance;
    }
  }
  return closest;
}

std::string_view ClosestName(std::string_view typed, std::span<const std::string_view> names)
{
  return ClosestName(typed, Unlabelled(names));
}

std::string DidYouMean(std::string_view typed, std::span<const NameAndLabel> candidates, std::string_view otherwise)
{
  const std::string_view closest = ClosestName(typed, candidates);
  return closest.empty() ? std::string(otherwise) : "; did you mean " + std::string(closest) + "?";
}

std::string DidYouMean(std::string_view typed, std::span<const std::string_view> names, std::string_view otherwise)
{
  return DidYouMean(typed, Unlabelled(names), otherwise);
}
