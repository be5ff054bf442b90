#pragma once

#include <array>
#include <cstddef>

#include "fresnel/TColorLab.h"
#include "platform/kit/MCTypes.h"

// One cell of the gamut boundary search's octree over the segment position t
// and the face position (u, v), with the CIELAB values it has gathered.
struct TGamutCell
{
  // Marks a CIELAB value not computed yet: far beyond any L*, a* or b* of a
  // colour between black and white.
  static constexpr real32 kNotComputed = 4096.0f;

  // Where the segment's values sit in fSegment: L*, a*, b* at t0 and t1.
  enum ESegmentValue : std::size_t { kL0, kL1, kA0, kA1, kB0, kB1 };
  // The face points of fCorners: (u0, v0), (u0, v1), (u1, v0), (u1, v1), so
  // that the index is 2 * (upper u) + (upper v).
  enum ECorner : std::size_t { kU0V0, kU0V1, kU1V0, kU1V1 };

  bool fMayHit = false; // the segment's and the face's CIELAB boxes overlap
  real32 fT0 = 0;
  real32 fT1 = 0;
  real32 fU0 = 0;
  real32 fU1 = 0;
  real32 fV0 = 0;
  real32 fV1 = 0;
  std::array<real32, 6> fSegment{};
  std::array<TColorLab, 4> fCorners{};
  int32 fDepth = 0; // levels still allowed below this cell; 0 marks a leaf
  int32 fFace = 0;
};

static_assert(sizeof(TGamutCell) == 108);
static_assert(offsetof(TGamutCell, fMayHit) == 0);
static_assert(offsetof(TGamutCell, fT0) == 4);
static_assert(offsetof(TGamutCell, fT1) == 8);
static_assert(offsetof(TGamutCell, fU0) == 12);
static_assert(offsetof(TGamutCell, fU1) == 16);
static_assert(offsetof(TGamutCell, fV0) == 20);
static_assert(offsetof(TGamutCell, fV1) == 24);
static_assert(offsetof(TGamutCell, fSegment) == 28);
static_assert(offsetof(TGamutCell, fCorners) == 52);
static_assert(offsetof(TGamutCell, fDepth) == 100);
static_assert(offsetof(TGamutCell, fFace) == 104);
