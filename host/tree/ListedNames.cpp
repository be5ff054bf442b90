/*
 * Joins names for messages, with a final "or" when they are choices.
 */
#include "host/tree/ListedNames.h"

std::string Listed(std::span<const std::string_view> names)
{
  std::string list;
  for (const std::string_view name : names)
    list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

std::string Alternatives(std::span<const std::string_view> names)
{
  // No names give "" and one name gives itself, as Listed gives them.
  if (names.size() < 2)
    return Listed(names);
  return Listed(names.first(names.size() - 1)) + " or " + std::string(names.back());
}
