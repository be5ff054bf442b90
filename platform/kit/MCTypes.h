#pragma once

#include <cstdint>

// The kit's fixed-width scalar names. Parameter blocks and host records are
// laid out in these, so a field's width is always visible where it is declared.
using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using real32 = float;
using real64 = double;

// A host-interface result code.
using MCErr = uint32;

// Four-character option codes: the first character in the top byte.
constexpr uint32 MakeFourCC(const char (&code)[5])
{
  return (static_cast<uint32>(static_cast<uint8>(code[0])) << 24) |
         (static_cast<uint32>(static_cast<uint8>(code[1])) << 16) |
         (static_cast<uint32>(static_cast<uint8>(code[2])) << 8) |
         static_cast<uint32>(static_cast<uint8>(code[3]));
}
