#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/OutputKinds.h"
#include "host/swatch/PatternShader.h"
#include "host/swatch/SwatchScene.h"
#include "host/tree/ListedNames.h"

// The words a tree file gives its choices in, and what each stands for, in
// the order messages and the preview page list them.
inline constexpr std::array<std::pair<std::string_view, SwatchSubject>, 3> kSubjects{{
  {"ball", SwatchSubject::BallOnFloor},
  {"box", SwatchSubject::Box},
  {"torus", SwatchSubject::Torus},
}};
inline constexpr std::array<std::pair<std::string_view, uint32>, 4> kKinds{{
  {"value", kOutputValue},
  {"colour", kOutputColor},
  {"vector", kOutputVector},
  {"shading", kOutputShading},
}};
inline constexpr std::array<std::pair<std::string_view, PatternShader::Kind>, 4> kPatterns{{
  {"checker", PatternShader::Kind::Checker},
  {"ramp", PatternShader::Kind::Ramp},
  {"space-checker", PatternShader::Kind::SpaceChecker},
  {"solid", PatternShader::Kind::Solid},
}};
inline constexpr std::array<std::pair<std::string_view, PatternShader::Finish>, 2> kFinishes{{
  {"flat", PatternShader::Finish::Flat},
  {"lit", PatternShader::Finish::Lit},
}};

// The words of the output kinds `kinds` holds, in the order above.
inline std::vector<std::string_view> KindWords(uint32 kinds)
{
  std::vector<std::string_view> words;
  for (const auto& [word, kind] : kKinds)
    if ((kinds & kind) != 0)
      words.push_back(word);
  return words;
}

// The output kinds as a message lists them: "value, colour"; "none" for none.
inline std::string KindsListed(uint32 kinds)
{
  const std::vector<std::string_view> words = KindWords(kinds);
  return words.empty() ? "none" : Listed(words);
}
