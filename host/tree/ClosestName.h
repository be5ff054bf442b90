#pragma once

#include <span>
#include <string_view>

// The name of `names` fewest single-character edits away from `name`, the
// first of those equally close; empty when there are none.
std::string_view ClosestName(std::string_view name, std::span<const std::string_view> names);
