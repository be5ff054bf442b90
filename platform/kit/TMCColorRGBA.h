#pragma once

#include "platform/kit/MCTypes.h"

// A colour of four real32 channels, alpha last.
struct TMCColorRGBA
{
  real32 R = 0;
  real32 G = 0;
  real32 B = 0;
  real32 A = 0;

  friend constexpr bool operator==(const TMCColorRGBA&, const TMCColorRGBA&) = default;
};

static_assert(sizeof(TMCColorRGBA) == 16);
