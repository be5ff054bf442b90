#pragma once

#include <span>
#include <string>
#include <string_view>

// A name a person may have meant, and the label they may know it by (empty
// for none).
struct NameAndLabel
{
  std::string_view name;
  std::string_view label;
};

// The name of `candidates` that `typed`, which is none of them, most likely
// meant; empty when none is near enough to suggest. Names and labels are
// compared without case, spaces or punctuation: one that `typed` spells so
// is nearest, then one that starts with three or more of its letters or is
// one edit away (a letter added, dropped, changed, or two swapped), then
// one more edits away, up to a third of the letters typed. The first of
// those equally near is taken.
std::string_view ClosestName(std::string_view typed, std::span<const NameAndLabel> candidates);
// The same for names without labels.
std::string_view ClosestName(std::string_view typed, std::span<const std::string_view> names);

// "; did you mean Gray?" after a message that names what is unknown, when
// a name is near `typed`; `otherwise` when none is.
std::string DidYouMean(std::string_view typed, std::span<const NameAndLabel> candidates,
                       std::string_view otherwise = {});
std::string DidYouMean(std::string_view typed, std::span<const std::string_view> names,
                       std::string_view otherwise = {});
