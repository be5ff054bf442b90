#pragma once

#include "platform/kit/MCTypes.h"
#include "platform/kit/TMCColorRGB.h"

// A colour of four real32 channels, alpha last.
struct TMCColorRGBA
{
  real32 R = 0;
  real32 G = 0;
  real32 B = 0;
  real32 A = 0;

  // Takes the colour channels of an RGB colour; alpha stays as it was.
  constexpr TMCColorRGBA& operator=(const TMCColorRGB& color)
  {
    R = color.R;
    G = color.G;
    B = color.B;
    return *this;
  }

  constexpr TMCColorRGB ToRGB() const { return {R, G, B}; }

  constexpr TMCColorRGBA& operator+=(const TMCColorRGBA& other)
  {
    R += other.R;
    G += other.G;
    B += other.B;
    A += other.A;
    return *this;
  }

  constexpr TMCColorRGBA& operator*=(real32 factor)
  {
    R *= factor;
    G *= factor;
    B *= factor;
    A *= factor;
    return *this;
  }

  // Equal only when all four channels are exactly equal: a channel that is
  // not a number makes two colours unequal.
  friend constexpr bool operator==(const TMCColorRGBA&, const TMCColorRGBA&) = default;
};

static_assert(sizeof(TMCColorRGBA) == 16);
