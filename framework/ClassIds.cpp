/*
 * Compares two class ids as four 32-bit words, copying sizeof id bytes out of each, so the test
 * needs no equality operator on TMCGUID.
 */
#include "framework/ClassIds.h"

#include <array>
#include <cstring>

namespace {

std::array<uint32, 4> Words(const TMCGUID& id)
{
  std::array<uint32, 4> words{};
  std::memcpy(words.data(), &id, sizeof id);
  return words;
}

} // namespace

bool IsSameClassId(const TMCGUID& a, const TMCGUID& b)
{
  const std::array<uint32, 4> wordsA = Words(a);
  const std::array<uint32, 4> wordsB = Words(b);
  for (std::size_t i = 0; i < wordsA.size(); ++i)
    if (wordsA[i] != wordsB[i])
      return false;
  return true;
}
