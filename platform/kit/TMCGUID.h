#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/kit/MCTypes.h"

// A 16-byte class or interface id: one 32-bit, two 16-bit and eight 8-bit
// fields, stored little-endian in that order.
struct TMCGUID
{
  uint32 Data1;
  uint16 Data2;
  uint16 Data3;
  std::array<uint8, 8> Data4;

  // Builds an id from its hyphenated text, "031DD1DA-024E-11D2-8F2E-00609798E77D".
  // Used in constant expressions only: a malformed text does not compile.
  static consteval TMCGUID FromText(std::string_view text);

  // The hyphenated text form, upper-case hexadecimal.
  std::string ToText() const;

  friend constexpr bool operator==(const TMCGUID&, const TMCGUID&) = default;
};

static_assert(sizeof(TMCGUID) == 16);
static_assert(offsetof(TMCGUID, Data2) == 4);
static_assert(offsetof(TMCGUID, Data3) == 6);
static_assert(offsetof(TMCGUID, Data4) == 8);

namespace guid_text {

constexpr uint32 HexDigit(char c)
{
  if (c >= '0' && c <= '9')
    return static_cast<uint32>(c - '0');
  if (c >= 'A' && c <= 'F')
    return static_cast<uint32>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f')
    return static_cast<uint32>(c - 'a' + 10);
  throw "not a hexadecimal digit";
}

constexpr uint32 Hex(std::string_view text, std::size_t first, std::size_t count)
{
  uint32 value = 0;
  for (std::size_t i = first; i < first + count; ++i)
    value = (value << 4) | HexDigit(text[i]);
  return value;
}

} // namespace guid_text

consteval TMCGUID TMCGUID::FromText(std::string_view text)
{
  using guid_text::Hex;
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
    throw "not an id in hyphenated form";
  TMCGUID id{Hex(text, 0, 8), static_cast<uint16>(Hex(text, 9, 4)),
             static_cast<uint16>(Hex(text, 14, 4)), {}};
  constexpr std::array<std::size_t, 8> kByteAt{19, 21, 24, 26, 28, 30, 32, 34};
  for (std::size_t i = 0; i < 8; ++i)
    id.Data4[i] = static_cast<uint8>(Hex(text, kByteAt[i], 2));
  return id;
}

inline std::string TMCGUID::ToText() const
{
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  const auto put = [&text](uint32 value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
      text += kDigits[(value >> shift) & 0xF];
  };
  put(Data1, 8);
  text += '-';
  put(Data2, 4);
  text += '-';
  put(Data3, 4);
  text += '-';
  for (std::size_t i = 0; i < 8; ++i)
  {
    if (i == 2)
      text += '-';
    put(Data4[i], 2);
  }
  return text;
}
