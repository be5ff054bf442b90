#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/OutputKinds.h"
#include "host/core/ListedNames.h"
#include "host/rendering/PatternShader.h"
#include "host/rendering/SwatchRenderer.h"
#include "host/rendering/SwatchScene.h"

// The words a tree file gives its choices in, and what each stands for, in
// the order messages and the preview page list them. The output kinds are
// named as swatches are (kKindNames).
inline constexpr std::array<std::pair<std::string_view, SwatchSubject>, 3> kSubjects{{
  {"ball", SwatchSubject::BallOnFloor},
  {"box", SwatchSubject::Box},
  {"torus", SwatchSubject::Torus},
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

// The words of `choices`, in their order.
template <class Meaning, std::size_t kCount>
constexpr std::array<std::string_view, kCount>
WordsOf(const std::array<std::pair<std::string_view, Meaning>, kCount>& choices)
{
  std::array<std::string_view, kCount> words{};
  std::ranges::transform(choices, words.begin(), [](const auto& choice) { return choice.first; });
  return words;
}

// The words of the output kinds `kinds` holds, in the order of kKindNames.
inline std::vector<std::string_view> KindWords(uint32 kinds)
{
  std::vector<std::string_view> words;
  for (const auto& [word, kind] : kKindNames)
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
