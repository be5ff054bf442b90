#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The name `nameOf` gives each element of `range`, in order.
template <class Range, class NameOf>
std::vector<std::string_view> NamesOf(const Range& range, NameOf nameOf)
{
  std::vector<std::string_view> names;
  for (const auto& element : range)
    names.emplace_back(std::invoke(nameOf, element));
  return names;
}

// `names` joined by commas, as a message lists them.
std::string Listed(std::span<const std::string_view> names);

// `names` as choices: "colour", "value or colour", "value, colour or shading".
std::string Alternatives(std::span<const std::string_view> names);
