#pragma once

#include <numbers>

#include "platform/kit/MCTypes.h"

// The angle that a child shifts and a grey output shows, shared by the
// classes whose "SHMX" mode lets a child move it.

// The angle moved by a child's value less one half, in double; never below
// 0 (a NaN sum gives 0).
inline real32 ShiftAngle(real32 angle, real32 childValue)
{
  const real64 shifted = static_cast<real64>(angle) + (static_cast<real64>(childValue) - 0.5);
  return shifted > 0 ? static_cast<real32>(shifted) : 0.0f;
}

// An angle in radians as a share of a half turn, in double, rounded to
// real32; taken from 1 when inverted. Not clamped: an angle past a half turn
// gives more than 1.
inline real32 GreyOfAngle(real32 angle, bool invert)
{
  auto grey = static_cast<real32>(static_cast<real64>(angle) / std::numbers::pi);
  if (invert)
    grey = 1 - grey;
  return grey;
}
