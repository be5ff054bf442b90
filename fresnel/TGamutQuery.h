#pragma once

#include <cstddef>

#include "fresnel/TColorLab.h"
#include "fresnel/TColorXYZ.h"

// What every cell of one face's gamut boundary search shares: the segment's
// ends, the face as an origin and the two corners that u = 1 and v = 1 reach,
// and the white that every CIELAB value is relative to.
struct TGamutQuery
{
  TColorXYZ fPoint;
  TColorLab fTarget;
  TColorXYZ fOrigin;
  TColorXYZ fCornerU;
  TColorXYZ fCornerV;
  TColorXYZ fWhiteXYZ;
};

static_assert(sizeof(TGamutQuery) == 72);
static_assert(offsetof(TGamutQuery, fPoint) == 0);
static_assert(offsetof(TGamutQuery, fTarget) == 12);
static_assert(offsetof(TGamutQuery, fOrigin) == 24);
static_assert(offsetof(TGamutQuery, fCornerU) == 36);
static_assert(offsetof(TGamutQuery, fCornerV) == 48);
static_assert(offsetof(TGamutQuery, fWhiteXYZ) == 60);
