#pragma once

#include <cstdint>
#include <limits>

#include "platform/kit/MCTypes.h"

// A real truncated toward zero to an int32, as the host processor converts:
// a value that is not a number or lies outside int32 gives the lowest int32,
// 0x80000000. Every real-to-integer step of the module goes through it.
constexpr int32 TruncateToInt32(real64 value)
{
  constexpr real64 kBelowRange = -2147483649.0; // every value above truncates to -2^31 or more
  constexpr real64 kAboveRange = 2147483648.0;  // 2^31
  if (!(value > kBelowRange && value < kAboveRange))
    return std::numeric_limits<int32>::min();
  return static_cast<int32>(value);
}

// The sum of two int32 as the host's 32-bit registers add: wrapping.
constexpr int32 WrappingSum(int32 a, int32 b)
{
  return static_cast<int32>(static_cast<uint32>(a) + static_cast<uint32>(b));
}
