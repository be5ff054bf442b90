#pragma once

#include "platform/kit/MCTypes.h"

// A percent as a fraction of 1: divided by 100 in double precision, stored
// as real32.
inline real32 FractionFromPercent(real32 percent)
{
  return static_cast<real32>(static_cast<real64>(percent) / 100.0);
}
