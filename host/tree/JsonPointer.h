#pragma once

#include <string>
#include <string_view>

// A key as a JSON pointer spells it: "~" as "~0", "/" as "~1", so that a
// message's place names the key even when it holds either.
std::string JsonPointerToken(std::string_view key);
