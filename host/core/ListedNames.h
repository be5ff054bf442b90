#pragma once

#include <functional>
#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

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

// `names` as choices: "colour", "value or colour", "value, colour or shading".
template <std::ranges::sized_range Names>
std::string Alternatives(const Names& names)
{
  const auto count = std::ranges::size(names);
  if (count < 2)
    return Listed(names);
  const auto last = std::ranges::next(std::ranges::begin(names), static_cast<std::ptrdiff_t>(count - 1));
  return Listed(std::ranges::subrange(std::ranges::begin(names), last)) + " or " + std::string(*last);
}

// The name `nameOf` gives each element of `range`, in order.
template <class Range, class NameOf>
std::vector<std::string_view> NamesOf(const Range& range, NameOf nameOf)
{
  std::vector<std::string_view> names;
  for (const auto& element : range)
    names.emplace_back(std::invoke(nameOf, element));
  return names;
}
