#pragma once

#include <cstddef>

#include "fresnel/TColorxyY.h"
#include "platform/kit/MCTypes.h"

// An RGB colour system: its primaries, white and black as chromaticity and
// luminance (a primary's Y is its share of the white's), and its transfer
// curve. Passed by value wherever it goes.
struct TColorSystem
{
  const char* fName = nullptr;
  TColorxyY fRed;
  TColorxyY fGreen;
  TColorxyY fBlue;
  TColorxyY fWhite;
  TColorxyY fBlack;
  // 0 the Rec. 709 curve, 1 the sRGB curve, any other g a power of 1/g.
  real32 fTransfer = 0;

  // The working system every colour of the module is computed in.
  static const TColorSystem kSRGB;
};

inline constexpr TColorSystem TColorSystem::kSRGB{
    "sRGB     ",
    {0.64f, 0.33f, 0.212656f},
    {0.3f, 0.6f, 0.715158f},
    {0.15f, 0.06f, 0.072186f},
    {0.312713f, 0.329016f, 1.0f},
    {0.0f, 0.0f, 0.0f},
    1.0f,
};

static_assert(sizeof(TColorSystem) == 72);
static_assert(offsetof(TColorSystem, fName) == 0);
static_assert(offsetof(TColorSystem, fRed) == 8);
static_assert(offsetof(TColorSystem, fGreen) == 20);
static_assert(offsetof(TColorSystem, fBlue) == 32);
static_assert(offsetof(TColorSystem, fWhite) == 44);
static_assert(offsetof(TColorSystem, fBlack) == 56);
static_assert(offsetof(TColorSystem, fTransfer) == 68);
