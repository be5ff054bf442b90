#pragma once

#include <array>
#include <cstddef>

#include "platform/kit/MCTypes.h"

// Where the threads of a woven fabric lie on the unit tile, and the lookups
// that find the thread holding a coordinate and the visible stretch of it.

// Threads in each direction.
inline constexpr int32 kWeaveThreads = 5;

using TWeaveWidths = std::array<int32, kWeaveThreads>;

// The threads of one direction, as fractions of the tile: thread k runs from
// fBounds[2k] to fBounds[2k + 1].
struct TWeaveLayout
{
  int32 fCount = 0;
  std::array<real32, std::size_t{2} * kWeaveThreads> fBounds{};
  std::array<real32, kWeaveThreads> fCenter{};
  std::array<real32, kWeaveThreads> fHalfWidth{};

  real32 Start(int32 thread) const { return fBounds[2 * static_cast<std::size_t>(thread)]; }
  real32 End(int32 thread) const { return fBounds[2 * static_cast<std::size_t>(thread) + 1]; }
};

// One visible stretch of a thread, as fractions of the tile along it.
struct TWeaveSegment
{
  real32 fStart = 0;
  real32 fEnd = 0;
  real32 fCenter = 0;
  real32 fHalf = 0;
};

// The visible stretches of one thread, in order along it: fCount crossings
// where it passes under cut it into fCount + 1 segments. The first segment
// starts at 0 and the last ends at 1; with a crossing, the two are one
// stretch wrapping across the tile's edge.
struct TWeaveSegmentList
{
  int32 fCount = 0;
  std::array<TWeaveSegment, kWeaveThreads + 1> fSegment{};
};

using TWeaveSegmentLists = std::array<TWeaveSegmentList, kWeaveThreads>;

// The thread holding a coordinate across the threads: its 1-based index (0 in
// a gap), middle minus coordinate, half its width, and the position from 0 to
// 1 across it.
struct TWeaveThreadHit
{
  int32 fIndex = 0;
  real32 fOffset = 0;
  real32 fHalf = 1;
  real32 fRelative = 0;
};

// The same along a thread's visible stretch: middle minus coordinate, half
// its length, and the position from 0 to 1 along it.
struct TWeaveAlongHit
{
  real32 fOffset = 0;
  real32 fHalf = 1;
  real32 fRelative = 0;
};

// Lays `count` threads of the given widths side by side with `gap` between
// neighbours and half a gap at either end, scaled to fill the tile. A total
// width below zero leaves no room for threads: the layout then has none. A
// total of zero keeps the threads but puts them nowhere: every bound is not a
// number, so no coordinate lies in any of them.
TWeaveLayout LayOutThreads(int32 count, int32 gap, const TWeaveWidths& widths);

// The stretches of a thread crossed by the threads of `crossing`: it is cut
// wherever crossing thread j lies on top of it (`crossingOnTop`[j]).
TWeaveSegmentList CutVisibleSegments(const TWeaveLayout& crossing,
                                     const std::array<bool, kWeaveThreads>& crossingOnTop);

// The thread of `layout` holding x; its start belongs to it, its end does
// not. The offset from the middle is found only when `roundAcross` is set.
TWeaveThreadHit LocateThread(const TWeaveLayout& layout, real32 x, bool roundAcross);

// The visible stretch of 1-based thread `thread` holding x along it; a
// thread that never passes under, a gap (0) or an x in no stretch gives the
// starting values.
TWeaveAlongHit LocateSegment(int32 thread, real32 x, const TWeaveSegmentLists& segments);
