#pragma once

#include <cstddef>

#include "fresnel/TColorLab.h"
#include "platform/kit/MCTypes.h"

// Where the segment of a gamut boundary search crosses the surface of the
// RGB cube: the position along the segment, the face and the position on it,
// and the crossing's CIELAB.
struct TGamutHit
{
  real32 fT = 0; // 0 at the colour, 1 at the target
  real32 fU = 0;
  real32 fV = 0;
  int32 fFace = 0; // 1..6
  TColorLab fLab;

  friend constexpr bool operator==(const TGamutHit&, const TGamutHit&) = default;
};

static_assert(sizeof(TGamutHit) == 28);
static_assert(offsetof(TGamutHit, fT) == 0);
static_assert(offsetof(TGamutHit, fU) == 4);
static_assert(offsetof(TGamutHit, fV) == 8);
static_assert(offsetof(TGamutHit, fFace) == 12);
static_assert(offsetof(TGamutHit, fLab) == 16);
