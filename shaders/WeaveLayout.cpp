#include "shaders/WeaveLayout.h"

#include <cstddef>
#include <limits>

#include "framework/IntegerArithmetic.h"

namespace {

void CloseSegment(TWeaveSegment& segment, real32 end)
{
  segment.fEnd = end;
  segment.fHalf = (segment.fEnd - segment.fStart) / 2;
  segment.fCenter = segment.fStart + segment.fHalf;
}

} // namespace

TWeaveLayout LayOutThreads(int32 count, int32 gap, const TWeaveWidths& widths)
{
  TWeaveLayout layout;
  if (count == 0)
    return layout;

  // Widths and gaps are whole units; each thread has half a gap either side.
  const auto halfGap = static_cast<real32>(static_cast<real64>(gap) / 2.0);
  real32 position = halfGap;
  const auto threads = static_cast<std::size_t>(count);
  for (std::size_t k = 0; k < threads; ++k)
  {
    layout.fBounds[2 * k] = position;
    layout.fBounds[2 * k + 1] = position + static_cast<real32>(widths[k]);
    position += static_cast<real32>(WrappingSum(widths[k], gap));
  }
  const real32 total = position - halfGap;
  if (total < 0)
    return TWeaveLayout{};

  // Threads of no total width keep their count but lie nowhere: each bound
  // is not a number, which no coordinate compares as inside. Dividing by the
  // zero total would give infinite bounds as well, and a thread from minus to
  // plus infinity would hold every coordinate.
  const auto scaled = [total](real32 bound) {
    return total == 0 ? std::numeric_limits<real32>::quiet_NaN() : bound / total;
  };
  for (std::size_t k = 0; k < threads; ++k)
  {
    const real32 start = layout.fBounds[2 * k] = scaled(layout.fBounds[2 * k]);
    const real32 end = layout.fBounds[2 * k + 1] = scaled(layout.fBounds[2 * k + 1]);
    layout.fHalfWidth[k] = (end - start) / 2;
    layout.fCenter[k] = start + layout.fHalfWidth[k];
  }
  layout.fCount = count;
  return layout;
}

TWeaveSegmentList CutVisibleSegments(const TWeaveLayout& crossing,
                                     const std::array<bool, kWeaveThreads>& crossingOnTop)
{
  TWeaveSegmentList list;
  list.fSegment[0].fStart = 0;
  for (int32 j = 0; j < crossing.fCount; ++j)
  {
    if (!crossingOnTop[static_cast<std::size_t>(j)])
      continue;
    TWeaveSegment& current = list.fSegment[static_cast<std::size_t>(list.fCount)];
    CloseSegment(current, crossing.Start(j));
    ++list.fCount;
    list.fSegment[static_cast<std::size_t>(list.fCount)].fStart = crossing.End(j);
  }
  CloseSegment(list.fSegment[static_cast<std::size_t>(list.fCount)], 1.0f);
  return list;
}

TWeaveThreadHit LocateThread(const TWeaveLayout& layout, real32 x, bool roundAcross)
{
  TWeaveThreadHit hit;
  real32 previousEnd = 0;
  for (int32 k = 0; k < layout.fCount; ++k)
  {
    const real32 start = layout.Start(k);
    const real32 end = layout.End(k);
    if (previousEnd <= x && x < start)
      return hit;
    if (start <= x && x < end)
    {
      const auto index = static_cast<std::size_t>(k);
      hit.fIndex = k + 1;
      hit.fHalf = layout.fHalfWidth[index];
      hit.fRelative = (x - start) / (end - start);
      if (roundAcross)
        hit.fOffset = layout.fCenter[index] - x;
      return hit;
    }
    previousEnd = end;
  }
  return hit;
}

TWeaveAlongHit LocateSegment(int32 thread, real32 x, const TWeaveSegmentLists& segments)
{
  const TWeaveAlongHit notFound;
  if (thread == 0)
    return notFound;
  const TWeaveSegmentList& list = segments[static_cast<std::size_t>(thread - 1)];
  const int32 last = list.fCount;
  if (last == 0)
    return notFound;

  for (int32 k = 0; k <= last; ++k)
  {
    const TWeaveSegment& segment = list.fSegment[static_cast<std::size_t>(k)];
    if (!(segment.fStart <= x && x < segment.fEnd))
      continue;
    if (k != 0 && k != last)
      return {segment.fCenter - x, segment.fHalf, (x - segment.fStart) / (2 * segment.fHalf)};

    // The first and the last segment are one stretch across the tile's edge.
    const TWeaveSegment& first = list.fSegment[0];
    const TWeaveSegment& final = list.fSegment[static_cast<std::size_t>(last)];
    const real32 half = first.fHalf + final.fHalf;
    // Overlapping threads can leave the wrapped stretch no length at all.
    if (!(half > 0))
      return notFound;
    if (k == 0)
      return {first.fCenter - final.fHalf - x, half, (x + 2 * final.fHalf) / (2 * half)};
    return {final.fCenter + first.fHalf - x, half, (x - final.fStart) / (2 * half)};
  }
  return notFound;
}
