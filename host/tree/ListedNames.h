#pragma once

#include <span>
#include <string>
#include <string_view>

// `names` joined by commas, as a message lists them.
std::string Listed(std::span<const std::string_view> names);
