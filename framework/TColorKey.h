#pragma once

#include <array>
#include <cstddef>

#include "platform/kit/MCTypes.h"
#include "platform/kit/TMCColorRGBA.h"

// One key of a seven-key colour ramp, as parameter blocks hold it: a colour
// placed at an angle, whose weight falls by `fKeyWidth` per radian away
// from that angle. Only the red, green and blue of the colour are read.
struct TColorKey
{
  TMCColorRGBA fKeyColor;
  real32 fKeyAngle = 0; // degrees
  real32 fKeyWidth = 0;

  // Colour channels, angle and width compare exactly; alpha is not read and
  // not compared.
  bool SameAs(const TColorKey& other) const
  {
    return fKeyColor.R == other.fKeyColor.R && fKeyColor.G == other.fKeyColor.G &&
           fKeyColor.B == other.fKeyColor.B && fKeyAngle == other.fKeyAngle && fKeyWidth == other.fKeyWidth;
  }
};

static_assert(sizeof(TColorKey) == 24);
static_assert(offsetof(TColorKey, fKeyAngle) == 16);
static_assert(offsetof(TColorKey, fKeyWidth) == 20);

inline constexpr std::size_t kColorKeyCount = 7;
using TColorKeys = std::array<TColorKey, kColorKeyCount>;

static_assert(sizeof(TColorKeys) == 168);

// Purple to red every 15 degrees from 0 to 90, width 3 each; alpha 0.
inline constexpr TColorKeys kDefaultColorKeys{{
  {{0.5f, 0, 1, 0}, 0, 3},
  {{0, 0, 1, 0}, 15, 3},
  {{0, 1, 1, 0}, 30, 3},
  {{0, 1, 0, 0}, 45, 3},
  {{1, 1, 0, 0}, 60, 3},
  {{1, 0.5f, 0, 0}, 75, 3},
  {{1, 0, 0, 0}, 90, 3},
}};

// True when every key is the same in both ramps (TColorKey::SameAs).
inline bool SameKeys(const TColorKeys& a, const TColorKeys& b)
{
  for (std::size_t i = 0; i < kColorKeyCount; ++i)
    if (!a[i].SameAs(b[i]))
      return false;
  return true;
}
