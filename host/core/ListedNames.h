#pragma once

#include <cstddef>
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
template <std::ranges::input_range Names>
std::string Alternatives(const Names& names)
{
  const auto count = static_cast<std::size_t>(std::ranges::distance(names));
  std::string list;
  std::size_t index = 0;
  for (const auto& name : names)
  {
    if (index > 0)
      list.append(index + 1 == count ? " or " : ", ");
    list.append(name);
    ++index;
  }
  return list;
}

// The name `nameOf` gives each element of `range`, in order.
template <class Range, class NameOf>
std::vector<std::string_view> NamesOf(const Range& range, NameOf nameOf)
{
  std::vector<std::string_view> names;
  names.reserve(std::ranges::size(range));
  for (const auto& element : range)
    names.emplace_back(std::invoke(nameOf, element));
  return names;
}
