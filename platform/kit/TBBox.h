/*
 * An axis-aligned box given by two corners. Each size is max minus min: fMin.x -1 and fMax.x 3
 * give GetSizeX 4.
 */
#pragma once

#include <cstddef>

#include "platform/kit/TVector3.h"

// An axis-aligned box: its minimum and maximum corners.
struct TBBox
{
  TVector3 fMin;
  TVector3 fMax;

  constexpr real32 GetSizeX() const { return fMax.x - fMin.x; }
  constexpr real32 GetSizeY() const { return fMax.y - fMin.y; }
  constexpr real32 GetSizeZ() const { return fMax.z - fMin.z; }

  friend constexpr bool operator==(const TBBox&, const TBBox&) = default;
};

// Pins the layout: two 12-byte vectors with fMax directly after fMin and no padding.
static_assert(sizeof(TBBox) == 24);
static_assert(offsetof(TBBox, fMax) == 12);
