#include "host/tree/ListedNames.h"

std::string Listed(std::span<const std::string_view> names)
{
  std::string list;
  for (const std::string_view name : names)
    list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}
