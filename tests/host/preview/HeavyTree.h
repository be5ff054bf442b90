#pragma once

#include <string>

// Ten times ten Weaves added up, each evaluated at every pixel: a few kilobytes
// of tree that take minutes at 2048 pixels, however fast the machine, in
// little memory.
inline std::string HeavyTree()
{
  const std::string weave = R"({"class": "Weave", "set": "rounded"})";
  const auto addingUp = [](const std::string& child) {
    std::string children = "null, null";
    for (int range = 0; range < 10; ++range)
      children += ", " + child;
    return R"({"class": "Super_mixer", "parameters": {"fMixMode": "ADMD", "fShaders": [)" + children + "]}}";
  };
  return R"({"shader": )" + addingUp(addingUp(weave)) + "}";
}
