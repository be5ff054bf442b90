/*
 * Tests the pure layout functions of the weave. LayOutThreads spreads count threads over the unit
 * tile, with count gaps whose halves sit at the two edges, and yields each thread's bounds, centre
 * and half width. CutVisibleSegments cuts a thread into the stretches between the crossing threads
 * lying over it. LocateThread and LocateSegment map a coordinate to the thread or stretch that
 * holds it, numbering threads from 1 and using 0 for a gap. Degenerate totals are checked for an
 * empty layout, NaN bounds and the neutral gap hit.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shaders/WeaveLayout.h"
#include "tests/CaseNames.h"

namespace {

// One thread's bounds, so whole layouts compare and print as lists through the operator== and
// PrintTo below.
struct Thread
{
  real32 start;
  real32 end;
};

std::vector<Thread> ThreadsOf(const TWeaveLayout& layout)
{
  std::vector<Thread> threads;
  threads.reserve(static_cast<std::size_t>(layout.fCount));
  for (int32 k = 0; k < layout.fCount; ++k)
    threads.push_back({layout.Start(k), layout.End(k)});
  return threads;
}

bool operator==(const Thread& a, const Thread& b)
{
  return a.start == b.start && a.end == b.end;
}

void PrintTo(const Thread& thread, std::ostream* out)
{
  *out << "[" << thread.start << ", " << thread.end << "]";
}

real32 Fourteenths(real64 n)
{
  // n / 14 in real64, rounded once to real32: the value a correctly rounded real32 division of
  // exact values gives.
  return static_cast<real32>(n / 14.0);
}

// Two rows at [0.125, 0.375] and [0.625, 0.875]: the plain default layout.
TWeaveLayout DefaultLayout()
{
  // The total is 1 + 1 + 2 × 1 = 4 units, so the bounds are 0.5/4, 1.5/4, 2.5/4 and 3.5/4.
  return LayOutThreads(2, 1, {1, 1, 1, 1, 1});
}

TWeaveSegmentLists UnderBothRows()
{
  TWeaveSegmentLists lists;
  // Only thread 0's list is filled; the first two flags put both rows over it, so it is cut at
  // each row.
  lists[0] = CutVisibleSegments(DefaultLayout(), {true, true, false, false, false});
  return lists;
}

} // namespace

TEST(WeaveLayout, DefaultThreadsFillAQuarterOfTheTileEach)
{
  const TWeaveLayout layout = DefaultLayout();
  EXPECT_EQ(ThreadsOf(layout), (std::vector<Thread>{{0.125f, 0.375f}, {0.625f, 0.875f}}));
  EXPECT_EQ(layout.fCenter[0], 0.25f);
  EXPECT_EQ(layout.fCenter[1], 0.75f);
  EXPECT_EQ(layout.fHalfWidth[0], 0.125f);
  EXPECT_EQ(layout.fHalfWidth[1], 0.125f);
}

TEST(WeaveLayout, UnevenWidthsScaleByTheirTotal)
{
  // Widths 2, 1 and 1 plus three gaps of 1 total 7: the half gap 0.5/7 = 1/14 starts thread 0, and
  // its width 2 ends it at 2.5/7 = 5/14; the two 9s lie past the count and play no part.
  const TWeaveLayout layout = LayOutThreads(3, 1, {2, 1, 1, 9, 9});
  // Each bound is one real32 division of exact values: correctly rounded.
  EXPECT_EQ(ThreadsOf(layout), (std::vector<Thread>{{Fourteenths(1), Fourteenths(5)},
                                                    {Fourteenths(7), Fourteenths(9)},
                                                    {Fourteenths(11), Fourteenths(13)}}));
  // A difference, a halving and a sum of those: within a few units in the last place.
  EXPECT_FLOAT_EQ(layout.fCenter[0], Fourteenths(3));
  EXPECT_FLOAT_EQ(layout.fCenter[1], Fourteenths(8));
  EXPECT_FLOAT_EQ(layout.fCenter[2], Fourteenths(12));
  EXPECT_FLOAT_EQ(layout.fHalfWidth[0], Fourteenths(2));
  EXPECT_FLOAT_EQ(layout.fHalfWidth[1], Fourteenths(1));
  EXPECT_FLOAT_EQ(layout.fHalfWidth[2], Fourteenths(1));
}

using case_names::PrintTo;

struct EmptyLayoutCase
{
  std::string name;
  int32 count;
  int32 gap;
  TWeaveWidths widths;
};

class WeaveLayoutWithoutRoom : public ::testing::TestWithParam<EmptyLayoutCase>
{
};

// No case leaves a positive total: no threads; −3 − 3 + 2 × 1 = −4; 1 + 2 + 2 × (−4) = −5; INT_MAX
// + 1 wrapping below zero.
INSTANTIATE_TEST_SUITE_P(
  Totals, WeaveLayoutWithoutRoom,
  ::testing::Values(EmptyLayoutCase{"NoThreads", 0, 1, {1, 1, 1, 1, 1}},
                    EmptyLayoutCase{"NegativeTotal", 2, 1, {-3, -3, 1, 1, 1}},
                    EmptyLayoutCase{"NegativeGap", 2, -4, {1, 2, 1, 1, 1}},
                    EmptyLayoutCase{"SumWrapsBelowZero", 1, 1, {std::numeric_limits<int32>::max(), 1, 1, 1, 1}}),
  NamedAfterCase());

TEST_P(WeaveLayoutWithoutRoom, HasNoThreads)
{
  const EmptyLayoutCase& param = GetParam();
  const TWeaveLayout layout = LayOutThreads(param.count, param.gap, param.widths);
  // A total at or below zero drops every thread and leaves every bound 0.
  EXPECT_EQ(layout.fCount, 0);
  for (const real32 bound : layout.fBounds)
    EXPECT_EQ(bound, 0.0f);
}

class WeaveLayoutOfNoWidth : public ::testing::TestWithParam<EmptyLayoutCase>
{
};

// Each total is exactly 0: all zeros; 1 + 1 × (−1); −1 − 1 + 2 × 1.
INSTANTIATE_TEST_SUITE_P(
  Totals, WeaveLayoutOfNoWidth,
  ::testing::Values(EmptyLayoutCase{"AllZero", 3, 0, {0, 0, 0, 0, 0}},
                    // Divided by the zero total, this thread would run from
                    // minus to plus infinity.
                    EmptyLayoutCase{"WidthAndGapCancel", 1, -1, {1, 1, 1, 1, 1}},
                    EmptyLayoutCase{"WidthsCancelTheGaps", 2, 1, {-1, -1, 1, 1, 1}}),
  NamedAfterCase());

TEST_P(WeaveLayoutOfNoWidth, KeepsItsThreadsButHoldsNoCoordinate)
{
  const EmptyLayoutCase& param = GetParam();
  const TWeaveLayout layout = LayOutThreads(param.count, param.gap, param.widths);
  ASSERT_EQ(layout.fCount, param.count);
  for (int32 k = 0; k < layout.fCount; ++k)
    EXPECT_TRUE(std::isnan(layout.Start(k)) && std::isnan(layout.End(k))) << k;
  constexpr real32 kInfinity = std::numeric_limits<real32>::infinity();
  // Every x, infinities included, gets the gap hit: index 0, offset 0, half 1, relative 0.
  for (const real32 x : {-kInfinity, -1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 3e38f, kInfinity})
  {
    const TWeaveThreadHit hit = LocateThread(layout, x, true);
    EXPECT_EQ(hit.fIndex, 0) << x;
    EXPECT_EQ(hit.fOffset, 0.0f) << x;
    EXPECT_EQ(hit.fHalf, 1.0f) << x;
    EXPECT_EQ(hit.fRelative, 0.0f) << x;
  }
}

TEST(WeaveLayout, AWidthAndGapSumWrapsInsteadOfOverflowing)
{
  // -2^31 + -1 wraps to 2^31 - 1: a positive total of 2^31 as real32.
  const TWeaveLayout layout = LayOutThreads(1, -1, {std::numeric_limits<int32>::min(), 1, 1, 1, 1});
  ASSERT_EQ(layout.fCount, 1);
  // The wrapped total 2^31 − 1 rounds to 2^31 as real32, so the start is −0.5 / 2^31 = −2^−32, and
  // the end (−2^31 − 0.5) / 2^31 rounds to −1.
  EXPECT_EQ(layout.Start(0), -0x1p-32f);
  EXPECT_EQ(layout.End(0), -1.0f);
}

TEST(WeaveLayout, AThreadUnderBothRowsIsCutAtEach)
{
  const TWeaveSegmentList list = UnderBothRows()[0];
  // Two rows give two stretches; the stretch wrapping across the tile's edge is held as its two
  // ends in entries 0 and 2, so three entries serve a count of 2.
  ASSERT_EQ(list.fCount, 2);
  const auto& s = list.fSegment;
  EXPECT_EQ((std::vector<real32>{s[0].fStart, s[0].fEnd, s[1].fStart, s[1].fEnd, s[2].fStart, s[2].fEnd}),
            (std::vector<real32>{0, 0.125f, 0.375f, 0.625f, 0.875f, 1}));
  // Centres and half lengths of [0, 0.125], [0.375, 0.625] and [0.875, 1].
  EXPECT_EQ((std::vector<real32>{s[0].fCenter, s[1].fCenter, s[2].fCenter}),
            (std::vector<real32>{0.0625f, 0.5f, 0.9375f}));
  EXPECT_EQ((std::vector<real32>{s[0].fHalf, s[1].fHalf, s[2].fHalf}),
            (std::vector<real32>{0.0625f, 0.125f, 0.0625f}));
}

TEST(WeaveLayout, AThreadNeverUnderIsOneStretch)
{
  const TWeaveSegmentList list = CutVisibleSegments(DefaultLayout(), {false, false, true, true, true});
  // With no row over it, the count is 0 and entry 0 holds the whole tile.
  EXPECT_EQ(list.fCount, 0);
  EXPECT_EQ(list.fSegment[0].fStart, 0.0f);
  EXPECT_EQ(list.fSegment[0].fEnd, 1.0f);
  EXPECT_EQ(list.fSegment[0].fHalf, 0.5f);
  EXPECT_EQ(list.fSegment[0].fCenter, 0.5f);
}

struct ThreadLookupCase
{
  std::string name;
  real32 x;
  bool roundAcross;
  TWeaveThreadHit expected;
};

class WeaveThreadLookup : public ::testing::TestWithParam<ThreadLookupCase>
{
};

// Offset is the centre minus x when rounding across, else 0, and relative is (x − start) / 0.25:
// at 0.3125, 0.25 − 0.3125 = −0.0625 and 0.1875 / 0.25 = 0.75. A thread's start belongs to it, its
// end to the gap.
INSTANTIATE_TEST_SUITE_P(
  DefaultLayout, WeaveThreadLookup,
  ::testing::Values(ThreadLookupCase{"FirstHalfGap", 0.0f, true, {0, 0, 1, 0}},
                    ThreadLookupCase{"StartBelongsToTheThread", 0.125f, true, {1, 0.125f, 0.125f, 0}},
                    ThreadLookupCase{"Middle", 0.25f, true, {1, 0, 0.125f, 0.5f}},
                    ThreadLookupCase{"EndSide", 0.3125f, true, {1, -0.0625f, 0.125f, 0.75f}},
                    ThreadLookupCase{"OffsetOnlyWhenRounded", 0.3125f, false, {1, 0, 0.125f, 0.75f}},
                    ThreadLookupCase{"EndBelongsToTheGap", 0.375f, true, {0, 0, 1, 0}},
                    ThreadLookupCase{"SecondThread", 0.6875f, true, {2, 0.0625f, 0.125f, 0.25f}},
                    ThreadLookupCase{"PastTheLastThread", 0.9f, true, {0, 0, 1, 0}},
                    ThreadLookupCase{"BelowZero", -0.8f, true, {0, 0, 1, 0}},
                    ThreadLookupCase{"PastTheTile", 1.2f, true, {0, 0, 1, 0}}),
  NamedAfterCase());

TEST_P(WeaveThreadLookup, FindsTheThreadHoldingX)
{
  const ThreadLookupCase& param = GetParam();
  const TWeaveThreadHit hit = LocateThread(DefaultLayout(), param.x, param.roundAcross);
  EXPECT_EQ(hit.fIndex, param.expected.fIndex);
  EXPECT_EQ(hit.fOffset, param.expected.fOffset);
  EXPECT_EQ(hit.fHalf, param.expected.fHalf);
  EXPECT_EQ(hit.fRelative, param.expected.fRelative);
}

TEST(WeaveLayout, NoThreadsHoldNothing)
{
  // An empty layout also gives the gap's index 0 and half 1.
  const TWeaveThreadHit hit = LocateThread(TWeaveLayout{}, 0.5f, true);
  EXPECT_EQ(hit.fIndex, 0);
  EXPECT_EQ(hit.fHalf, 1.0f);
}

struct SegmentLookupCase
{
  std::string name;
  int32 thread;
  real32 x;
  TWeaveAlongHit expected;
};

class WeaveSegmentLookup : public ::testing::TestWithParam<SegmentLookupCase>
{
};

// Thread 1 reads lists[0]; its wrapped stretch runs from 0.875 round to 0.125, centred on 1 (or 0)
// with half 0.125. At 0.05 the offset is 0 − 0.05 and relative (1.05 − 0.875) / 0.25 = 0.7; at
// 0.90625 they are 0.09375 and 0.125. Thread 0 is a gap and thread 2's list is empty.
INSTANTIATE_TEST_SUITE_P(
  UnderBothRows, WeaveSegmentLookup,
  ::testing::Values(SegmentLookupCase{"WrappedFromTheStart", 1, 0.05f, {-0.05f, 0.125f, 0.7f}},
                    SegmentLookupCase{"Middle", 1, 0.5f, {0, 0.125f, 0.5f}},
                    SegmentLookupCase{"WrappedFromTheEnd", 1, 0.90625f, {0.09375f, 0.125f, 0.125f}},
                    SegmentLookupCase{"UnderARow", 1, 0.2f, {0, 1, 0}},
                    SegmentLookupCase{"AGap", 0, 0.5f, {0, 1, 0}},
                    SegmentLookupCase{"NeverUnder", 2, 0.5f, {0, 1, 0}}),
  NamedAfterCase());

TEST_P(WeaveSegmentLookup, FindsTheStretchHoldingX)
{
  const SegmentLookupCase& param = GetParam();
  const TWeaveAlongHit along = LocateSegment(param.thread, param.x, UnderBothRows());
  EXPECT_EQ(along.fOffset, param.expected.fOffset);
  EXPECT_EQ(along.fHalf, param.expected.fHalf);
  // 0.05 is not exact in real32; its rounding, scaled by the stretch, stays
  // well below 1e-7. The other positions are exact.
  EXPECT_NEAR(along.fRelative, param.expected.fRelative, 1e-7);
}

TEST(WeaveLayout, AWrappedStretchOfNoLengthHoldsNothing)
{
  // Overlapping threads: the last cut lies past the tile's edge by as much as
  // the first stretch is long.
  TWeaveSegmentLists lists;
  lists[0].fCount = 1;
  lists[0].fSegment[0] = {0, 0.25f, 0.125f, 0.125f};
  lists[0].fSegment[1] = {1.25f, 1, 1.125f, -0.125f};
  // The test expects the same neutral miss a row or gap gives: offset 0, half 1, relative 0.
  const TWeaveAlongHit along = LocateSegment(1, 0.1f, lists);
  EXPECT_EQ(along.fOffset, 0.0f);
  EXPECT_EQ(along.fHalf, 1.0f);
  EXPECT_EQ(along.fRelative, 0.0f);
}
