#pragma once

#include <ranges>
#include <string>
#include <string_view>

// `names` joined by `separator`: by commas, as a message lists them, unless
// told otherwise.
template <std::ranges::input_range Names>
std::string Listed(const Names& names, std::string_view separator = ", ")
{
  std::string list;
  for (const auto& name : names)
    list.append(list.empty() ? std::string_view() : separator).append(name);
  return list;
}
