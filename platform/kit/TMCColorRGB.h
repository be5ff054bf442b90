#pragma once

#include "platform/kit/MCTypes.h"

// A colour of three real32 channels.
struct TMCColorRGB
{
  real32 R = 0;
  real32 G = 0;
  real32 B = 0;

  friend constexpr bool operator==(const TMCColorRGB&, const TMCColorRGB&) = default;
};

static_assert(sizeof(TMCColorRGB) == 12);
