/*
 * Drives the weave shader through the host. Columns run along v and rows along u, and the block's
 * 5 × 5 over-under pattern picks the top thread at each crossing. FULL mode paints each thread
 * with its own child; the basic mode uses each direction's child 0. The fixture sets a flat frame,
 * and ColorAt and VectorAt write the UV into a shadingIn the fixture keeps, so tests can read back
 * the UV the shader rewrote. Changed() processes the block and caches each child's kinds; fields
 * set after it show which are read during shading. Mask mode, tiling, two distortions, gap
 * painting and normal tilting by rounding are each checked with hand-traced numbers.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "shaders/Weave.h"
#include "tests/CaseNames.h"
#include "tests/BlockCompare.h"
#include "tests/host/core/LoggingChildren.h"
#include "tests/integration/ShaderHarness.h"

namespace {

// The default layout each way: threads at [0.125, 0.375] and [0.625, 0.875].
constexpr real32 kFirstThread = 0.25f;
constexpr real32 kSecondThread = 0.75f;
// Midway between the two threads: a gap both ways.
constexpr real32 kMiddleGap = 0.5f;

// Alpha 0.25 differs from every child's alpha used here, so an alpha the shader leaves alone
// shows.
constexpr TMCColorRGBA kCallerColor{0.5f, 0.5f, 0.5f, 0.25f};
// A vector the shader leaves alone comes back as (9, 9, 9) and is easy to recognise.
constexpr TVector3 kCallerVector{9, 9, 9};

real32 Fourteenths(real64 n)
{
  return static_cast<real32>(n / 14.0);
}

class WeaveShader : public ShaderHarness
{
protected:
  WeaveShader() : weave(Create(kWeaveClassId))
  {
    // A flat frame: global normal on z, local normal on y, and iso directions on x and y, towards
    // which the tilt cases turn the normal.
    shadingIn.fGlobalNormal = {0, 0, 1};
    shadingIn.fLocalNormal = {0, 1, 0};
    shadingIn.fIsoU = {1, 0, 0};
    shadingIn.fIsoV = {0, 1, 0};
  }

  TWeaveParameters& Block() { return weave.Parameters<TWeaveParameters>(); }
  MCErr Changed() { return weave.Exchanger().ParametersChanged(); }
  void UseFullMode() { Block().fWeaveMode = MakeFourCC("FULL"); }

  // A child painting one colour, held by `slot`.
  ScriptedShader& Paint(TMCCountedPtr<IHostParameterComponent>& slot, const TMCColorRGBA& color,
                        uint32 kinds = kOutputColor)
  {
    ScriptedShader& child = NewChild(kinds);
    child.color = color;
    slot = &ComponentOf(child);
    return child;
  }

  // The colour at (u, v); the caller's record stays in `shadingIn`.
  TMCColorRGBA ColorAt(real32 u, real32 v)
  {
    shadingIn.fUV = {u, v};
    TMCColorRGBA color = kCallerColor;
    bool fullArea = true;
    // Each colour evaluation in these tests must answer 1.0 and clear fullArea.
    EXPECT_EQ(weave.Shader().EvaluateColor(color, fullArea, shadingIn), 1.0f);
    EXPECT_FALSE(fullArea);
    return color;
  }

  // The mask's grey at (u, v).
  real32 MaskAt(real32 u, real32 v)
  {
    const TMCColorRGBA color = ColorAt(u, v);
    EXPECT_EQ(color.R, color.G);
    EXPECT_EQ(color.R, color.B);
    EXPECT_EQ(color.A, kCallerColor.A);
    return color.R;
  }

  TVector3 VectorAt(real32 u, real32 v)
  {
    shadingIn.fUV = {u, v};
    TVector3 vector = kCallerVector;
    // The vector is evaluated on the host object itself, not through Shader().
    EXPECT_EQ(weave.EvaluateVector(vector, shadingIn), 1.0f);
    return vector;
  }

  HostShaderObject& weave;
  ShadingIn shadingIn;
};

} // namespace

TEST_F(WeaveShader, StartsWithItsDefaults)
{
  const TWeaveParameters& block = Block();
  EXPECT_EQ(block.fWeaveMode, 0x4253434Du);
  // fWeaveMode takes the first 4 bytes, and the 25 pattern flags follow as single bytes read
  // [row][column], so this checks the layout and the checkerboard (row + column) mod 2 together.
  const auto* const pattern = reinterpret_cast<const uint8*>(&block) + 4;
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column)
      EXPECT_EQ(pattern[5 * row + column], (row + column) % 2) << row << ", " << column;
  EXPECT_EQ(block.fAcrossScale, 1.5f);
  EXPECT_EQ(block.fAlongScale, 1.5f);
  EXPECT_EQ(block.fColumnGap, 1);
  EXPECT_EQ(block.fRowGap, 1);
  EXPECT_EQ(block.fTilesU, 1);
  EXPECT_EQ(block.fTilesV, 1);
  EXPECT_EQ(block.fColumnWidth, (TWeaveWidths{1, 1, 1, 1, 1}));
  EXPECT_EQ(block.fRowWidth, (TWeaveWidths{1, 1, 1, 1, 1}));
  EXPECT_EQ(block.fDistortBeforeAmount, 0);
  EXPECT_EQ(block.fDistortAfterAmount, 0);
  EXPECT_FALSE(block.fRoundAcross || block.fRoundAlong || block.fMaskMode || block.fMaskInvert ||
               block.fAlongToV || block.fAcrossToU);
  EXPECT_FALSE(block.fDistortBeforeShader || block.fDistortAfterShader || block.fGapShader);
  for (int k = 0; k < 5; ++k)
    EXPECT_FALSE(block.fColumnShader[static_cast<std::size_t>(k)] || block.fRowShader[static_cast<std::size_t>(k)]);
}

TEST_F(WeaveShader, BeforeTheFirstChangeNothingIsPaintedOrTilted)
{
  ScriptedShader& gap = Paint(Block().fGapShader, {1, 1, 1, 1});
  // Before any Changed() the colour is black with the caller's alpha, the vector is the local
  // normal, and the gap child is never asked.
  EXPECT_EQ(ColorAt(kFirstThread, kFirstThread), (TMCColorRGBA{0, 0, 0, kCallerColor.A}));
  EXPECT_EQ(VectorAt(kFirstThread, kFirstThread), shadingIn.fLocalNormal);
  EXPECT_TRUE(gap.Requests().empty());
}

TEST_F(WeaveShader, DefaultBlockWithoutChildrenIsBlackAndSwapsUVOnRows)
{
  EXPECT_EQ(Changed(), MC_S_OK);
  // On a row the shader swaps u and v in the caller's record: (0.5, 0.25) lies on row 1 in a
  // column gap and reads back as (0.25, 0.5). At (0.75, 0.3) cell [0][1] is odd, so the column
  // lies on top and nothing swaps; (0.75, 0.75) is under row 2, whose swap leaves equal
  // coordinates equal.
  const struct
  {
    real32 u = 0, v = 0;
    TVector2 seenAfter;
  } points[] = {
    {kMiddleGap, kFirstThread, {kFirstThread, kMiddleGap}},   // a row: swapped
    {kFirstThread, kMiddleGap, {kFirstThread, kMiddleGap}},   // a column
    {kMiddleGap, 0.9f, {kMiddleGap, 0.9f}},                   // a gap
    {kSecondThread, 0.3f, {kSecondThread, 0.3f}},             // column 2 over row 1
    {kSecondThread, kSecondThread, {kSecondThread, kSecondThread}},
  };
  for (const auto& point : points)
  {
    EXPECT_EQ(ColorAt(point.u, point.v), (TMCColorRGBA{0, 0, 0, kCallerColor.A}));
    EXPECT_EQ(shadingIn.fUV, point.seenAfter) << point.u << ", " << point.v;
  }
}

TEST_F(WeaveShader, MaskPaintsThreadsWhiteAndGapsBlackOrTheOtherWayRound)
{
  Block().fMaskMode = true;
  Changed();
  // A thread's start belongs to it and its end to the gap; 0.12499999 and 0.37499997 are the
  // real32 values just below 0.125 and 0.375.
  const struct
  {
    real32 u, v, grey;
  } points[] = {
    {0.125f, kMiddleGap, 1},        // a thread's start lies in it
    {0.12499999f, kMiddleGap, 0},   // just before it
    {0.37499997f, kMiddleGap, 1},   // just before its end
    {0.375f, kMiddleGap, 0},        // its end does not
    {0.625f, kMiddleGap, 1},
    {0.875f, kMiddleGap, 0},
    {kMiddleGap, 0.125f, 1},        // rows: the same bounds
    {kMiddleGap, 0.875f, 0},
    {0, 0, 0},                      // the first half gap
    {kMiddleGap, kMiddleGap, 0},
    {kFirstThread, kSecondThread, 1},
  };
  for (const auto& point : points)
    EXPECT_EQ(MaskAt(point.u, point.v), point.grey) << point.u << ", " << point.v;

  // Invert flips every grey without a further Changed().
  Block().fMaskInvert = true;
  for (const auto& point : points)
    EXPECT_EQ(MaskAt(point.u, point.v), 1 - point.grey) << point.u << ", " << point.v;
}

TEST_F(WeaveShader, ThePatternPutsOneThreadOnTopAtEachCrossing)
{
  ScriptedShader& column = Paint(Block().fColumnShader[0], {1, 0, 0, 1});
  ScriptedShader& row = Paint(Block().fRowShader[0], {0, 1, 0, 0.5f});
  ScriptedShader& secondColumn = Paint(Block().fColumnShader[1], {0, 0, 1, 1});
  EXPECT_EQ(Changed(), MC_S_OK);
  // Cell [0][0] is even, so row 1 lies on top; cell [1][0] is odd, so column 1 does.
  EXPECT_EQ(ColorAt(kFirstThread, kFirstThread), row.color) << "cell (0, 0): row 1 on top";
  EXPECT_EQ(ColorAt(kFirstThread, kSecondThread), column.color) << "cell (1, 0): column 1 on top";
  EXPECT_EQ(ColorAt(kSecondThread, kFirstThread), column.color) << "column 2, painted by column child 0";
  EXPECT_EQ(ColorAt(kSecondThread, kSecondThread), row.color) << "row 2, painted by row child 0";
  // Basic mode paints every thread with its direction's child 0.
  EXPECT_TRUE(secondColumn.Requests().empty()) << "basic mode paints with thread 0's child only";
}

TEST_F(WeaveShader, BasicModeWritesItsWeaveIntoTheBlock)
{
  Block().fColumnWidth = {3, 7, 1, 1, 1};
  Block().fRowWidth = {2, 5, 1, 1, 1};
  Block().fOverUnder[0][0] = true;
  Block().fOverUnder[1][0] = false;
  Block().fOverUnder[3][4] = false;
  Changed();
  // Basic mode makes thread 1 copy thread 0's width and resets cells [0][0] to [1][1] to the plain
  // checkerboard, whatever was set above.
  EXPECT_EQ(Block().fColumnWidth, (TWeaveWidths{3, 3, 1, 1, 1}));
  EXPECT_EQ(Block().fRowWidth, (TWeaveWidths{2, 2, 1, 1, 1}));
  EXPECT_FALSE(Block().fOverUnder[0][0]);
  EXPECT_TRUE(Block().fOverUnder[0][1]);
  EXPECT_TRUE(Block().fOverUnder[1][0]);
  EXPECT_FALSE(Block().fOverUnder[1][1]);
  EXPECT_FALSE(Block().fOverUnder[3][4]) << "cells beyond the basic weave are the host's";
}

TEST_F(WeaveShader, BasicModeGivesTheSecondThreadTheFirstThreadsKinds)
{
  ScriptedShader& row = Paint(Block().fRowShader[0], {0, 1, 0, 0.5f});
  Changed();
  // (0.5, 0.75) lies on row 2 in a column gap; row child 0 paints it and is asked once for a
  // colour, through the kinds cached for thread 0.
  EXPECT_EQ(ColorAt(kMiddleGap, kSecondThread), row.color);
  EXPECT_EQ(row.CountOf(ScriptedShader::Call::Color), 1u);
}

TEST_F(WeaveShader, FullModeBeforeItsParameterChangeAsksNoMissingChild)
{
  Paint(Block().fRowShader[0], {0, 1, 0, 0.5f});
  Changed();
  UseFullMode();
  // The mode switches after Changed() with no new query, so the point is black with the caller's
  // alpha and one debug report is made.
  EXPECT_EQ(ColorAt(kMiddleGap, kSecondThread), (TMCColorRGBA{0, 0, 0, kCallerColor.A}));
  EXPECT_EQ(shell.Debug().Reports().size(), 1u) << "the missing child is reported";
}

TEST_F(WeaveShader, FullModeLaysOutUnevenThreadsAndPaintsEachWithItsChild)
{
  UseFullMode();
  Block().fColumnWidth = {2, 1, 1, 1, 1};
  Paint(Block().fColumnShader[0], {0.1f, 0.1f, 0.1f, 1});
  Paint(Block().fColumnShader[1], {0.2f, 0.2f, 0.2f, 1});
  Paint(Block().fColumnShader[2], {0.3f, 0.3f, 0.3f, 1});
  Paint(Block().fGapShader, {0.9f, 0.9f, 0.9f, 1});
  // Three children make three columns, 2, 1 and 1 wide, with bounds [1/14, 5/14], [7/14, 9/14] and
  // [11/14, 13/14]; with no row child there are no rows, so v plays no part.
  EXPECT_EQ(Changed(), MC_S_OK);
  const struct
  {
    real32 u, red;
  } points[] = {
    {Fourteenths(1), 0.1f}, {Fourteenths(3), 0.1f}, {Fourteenths(5), 0.9f}, {Fourteenths(6), 0.9f},
    {Fourteenths(7), 0.2f}, {Fourteenths(9), 0.9f}, {Fourteenths(11), 0.3f}, {Fourteenths(12.9), 0.3f},
    {Fourteenths(13), 0.9f}, {Fourteenths(0.9), 0.9f},
  };
  for (const auto& point : points)
    EXPECT_EQ(ColorAt(point.u, 0.3f).R, point.red) << point.u * 14 << "/14";
}

TEST_F(WeaveShader, FiveThreadsEachWayArePaintedEachByItsOwnChild)
{
  UseFullMode();
  std::vector<ScriptedShader*> columns;
  std::vector<ScriptedShader*> rows;
  for (std::size_t k = 0; k < kWeaveThreads; ++k)
  {
    const auto shade = static_cast<real32>(k) / 8;
    columns.push_back(&Paint(Block().fColumnShader[k], {1, shade, 0, 1}));
    rows.push_back(&Paint(Block().fRowShader[k], {0, shade, 1, 1}));
  }
  Paint(Block().fGapShader, {0.5f, 0.5f, 0.5f, 1});
  EXPECT_EQ(Changed(), MC_S_OK);
  // Widths 1 and gaps 1: ten units, thread k centred on (2k + 1) / 10, the
  // gaps between them centred on 2k / 10.
  const auto centre = [](std::size_t k) { return static_cast<real32>((2.0 * static_cast<real64>(k) + 1) / 10); };
  // 0.2 is the centre of the gap between threads 0 and 1, both ways.
  constexpr real32 kGap = 0.2f;
  for (std::size_t k = 0; k < kWeaveThreads; ++k)
  {
    EXPECT_EQ(ColorAt(centre(k), kGap), columns[k]->color) << "column " << k;
    EXPECT_EQ(ColorAt(kGap, centre(k)), rows[k]->color) << "row " << k;
  }
  // The default pattern puts the column on top where row + column is odd.
  for (std::size_t row = 0; row < kWeaveThreads; ++row)
    for (std::size_t column = 0; column < kWeaveThreads; ++column)
      EXPECT_EQ(ColorAt(centre(column), centre(row)),
                (row + column) % 2 == 1 ? columns[column]->color : rows[row]->color)
        << "row " << row << ", column " << column;
}

TEST_F(WeaveShader, TheThreadCountStopsAtTheFirstEmptyChild)
{
  UseFullMode();
  Block().fMaskMode = true;
  Paint(Block().fColumnShader[0], {1, 1, 1, 1});
  Paint(Block().fColumnShader[2], {1, 1, 1, 1});
  // The empty slot 1 ends the count, so the child in slot 2 is left out.
  Changed();
  // One column of width 1 with gap 1: [0.25, 0.75]. No rows.
  EXPECT_EQ(MaskAt(0.25f, kFirstThread), 1.0f);
  EXPECT_EQ(MaskAt(0.74f, kFirstThread), 1.0f);
  EXPECT_EQ(MaskAt(0.8f, kFirstThread), 0.0f);
  EXPECT_EQ(MaskAt(0.2f, kFirstThread), 0.0f);
}

TEST_F(WeaveShader, WithoutThreadsEitherWayColourAsksNoChildButTheNormalStillDistorts)
{
  UseFullMode();
  ScriptedShader& gap = Paint(Block().fGapShader, {1, 1, 1, 1});
  ScriptedShader& distortion = Paint(Block().fDistortBeforeShader, {1, 1, 1, 1});
  Block().fDistortBeforeAmount = 10;
  Changed();
  // With no thread either way, the colour asks neither the gap child nor the distortion child.
  EXPECT_EQ(ColorAt(kMiddleGap, kMiddleGap), (TMCColorRGBA{0, 0, 0, kCallerColor.A}));
  EXPECT_TRUE(gap.Requests().empty());
  EXPECT_TRUE(distortion.Requests().empty());

  // The vector still asks the distortion once, for a colour with fullArea false, and answers the
  // local normal.
  EXPECT_EQ(VectorAt(kMiddleGap, kMiddleGap), shadingIn.fLocalNormal);
  ASSERT_EQ(distortion.CountOf(ScriptedShader::Call::Color), 1u);
  EXPECT_FALSE(distortion.Requests().front().fullArea);
}

TEST_F(WeaveShader, RowsWithoutColumnsPaintOverColumnGaps)
{
  UseFullMode();
  ScriptedShader& row = Paint(Block().fRowShader[0], {0, 1, 0, 1});
  Paint(Block().fGapShader, {1, 0, 0, 1});
  Changed();
  EXPECT_EQ(ColorAt(kFirstThread, 0.5f), row.color) << "one row across the middle";
  // At v = 0.1, below the single row, the gap child's red shows.
  EXPECT_EQ(ColorAt(kFirstThread, 0.1f).R, 1.0f);
}

TEST_F(WeaveShader, AThreadsChildSeesAcrossAsUAndAlongAsV)
{
  Paint(Block().fColumnShader[0], {1, 1, 1, 1});
  ScriptedShader& row = Paint(Block().fRowShader[0], {1, 1, 1, 1});
  Changed();
  ColorAt(kMiddleGap, 0.3125f);
  ASSERT_EQ(row.Requests().size(), 1u);
  // The row child sees (v, u): the across place first, the along place second.
  EXPECT_EQ(row.Requests().back().shadingIn.fUV, (TVector2{0.3125f, kMiddleGap})) << "swapped";

  Block().fAcrossToU = true;
  ColorAt(kMiddleGap, 0.3125f);
  // fAcrossToU, set without Changed(), replaces u with the place across the row: (0.3125 − 0.125)
  // / 0.25 = 0.75.
  EXPECT_EQ(row.Requests().back().shadingIn.fUV, (TVector2{0.75f, kMiddleGap})) << "u across the row";
  EXPECT_EQ(shadingIn.fUV, (TVector2{0.75f, kMiddleGap})) << "the caller's record keeps the change";

  // Row 1 passes under column 2 only: its stretch runs from 0.875 round to
  // 0.625, centred on 0.25 and 0.75 long, so u = 0.5 lies 0.625 / 0.75 along.
  Block().fAlongToV = true;
  ColorAt(kMiddleGap, 0.3125f);
  EXPECT_EQ(row.Requests().back().shadingIn.fUV.x, 0.75f);
  EXPECT_FLOAT_EQ(row.Requests().back().shadingIn.fUV.y, 0.625f / 0.75f);
}

// Full mode, one column at [0.25, 0.75] under both rows: its stretches are
// [0, 0.125], [0.375, 0.625] and [0.875, 1].
class WeaveUnderBothRows : public WeaveShader
{
protected:
  // The column is painted in the initialiser, before UseFullMode(), as slot 0; the two cells set
  // below put both rows on top at their crossings with it.
  WeaveUnderBothRows() : column(Paint(Block().fColumnShader[0], {1, 1, 1, 0.75f}))
  {
    UseFullMode();
    Paint(Block().fRowShader[0], {0, 0, 0, 1});
    Paint(Block().fRowShader[1], {0, 0, 0, 1});
    Block().fOverUnder[0][0] = false;
    Block().fOverUnder[1][0] = false;
  }

  ScriptedShader& column;
};

// The pattern is read [row][column]: read the other way round, row 2 over
// column 1 would take cell [0][1] of the plain weave, which puts the column on top.
TEST_F(WeaveUnderBothRows, BothRowsLieOnTopOfIt)
{
  Changed();
  for (const real32 v : {kFirstThread, kSecondThread})
    EXPECT_EQ(ColorAt(kMiddleGap, v), (TMCColorRGBA{0, 0, 0, 1})) << "row at v = " << v;
  EXPECT_EQ(ColorAt(kMiddleGap, kMiddleGap), column.color) << "between the rows";
}

TEST_F(WeaveUnderBothRows, AlongValuesFollowTheVisibleStretch)
{
  Block().fAlongToV = true;
  Block().fRoundAlong = true;
  Changed();
  // The factor at a stretch's edge, where the offset equals the half length. The wrapped stretch
  // is centred on 0 with half 0.125, so v = 0.05 gives (0.05 / 0.125)² = 0.16, and v = 0.9375
  // gives 0.5² = 0.25.
  const real32 edge = 1 - 1 / 2.25f;
  const struct
  {
    real32 v, seenV, factor;
  } points[] = {
    {0.5f, 0.5f, 1},                        // the middle of the middle stretch
    {0.375f, 0, edge},                      // its start
    {0.05f, 0.7f, 1 - 0.16f / 2.25f},       // wrapped: 0.05 from its centre, 0.125 long each side
    {0.9375f, 0.25f, 1 - 0.25f / 2.25f},
  };
  for (const auto& point : points)
  {
    const TMCColorRGBA color = ColorAt(kMiddleGap, point.v);
    // A few real32 sums, a quotient and a square: a few units in the last place.
    EXPECT_NEAR(column.Requests().back().shadingIn.fUV.y, point.seenV, 1e-6f) << point.v;
    EXPECT_NEAR(color.R, point.factor, 1e-6f) << point.v;
    EXPECT_EQ(color.A, 0.75f) << "rounding scales red, green and blue only";
  }
}

TEST_F(WeaveUnderBothRows, AcrossRoundingAloneIgnoresTheStretch)
{
  Block().fRoundAcross = true;
  Changed();
  // Across rounding looks only at the distance from the centre line u = 0.5, so a point far along
  // the stretch keeps factor 1.
  EXPECT_EQ(ColorAt(0.5f, 0.05f), (TMCColorRGBA{1, 1, 1, 0.75f})) << "the centre line, far along the stretch";
  EXPECT_FLOAT_EQ(ColorAt(0.25f, 0.5f).R, 1 - 1 / 2.25f) << "the thread's edge";
}

TEST_F(WeaveShader, ZeroScalesGiveNoNotANumber)
{
  Paint(Block().fColumnShader[0], {0, 1, 1, 1});
  Block().fRoundAcross = true;
  Block().fRoundAlong = true;
  Block().fAcrossScale = 0;
  Block().fAlongScale = 0;
  Changed();
  // Column 1's centre line, in the middle of its stretch from 0.375 round to 0.125.
  EXPECT_EQ(ColorAt(kFirstThread, kSecondThread), (TMCColorRGBA{0, 1, 1, 1})) << "on both axes: no rounding";
  const TMCColorRGBA off = ColorAt(0.2f, 0.45f);
  // A zero channel stays zero under the factor; green turns negative but stays finite.
  EXPECT_EQ(off.R, 0.0f) << "a black channel stays black";
  EXPECT_TRUE(std::isfinite(off.G) && off.G < 0);
  // The global normal (0, 0, 1) comes back untilted.
  EXPECT_EQ(VectorAt(0.2f, 0.45f), (TVector3{0, 0, 1})) << "no tilt on either axis";
}

TEST_F(WeaveShader, HugeDirectionsAndTinyScalesGiveNoNotANumber)
{
  Block().fRoundAcross = true;
  Block().fRoundAlong = true;
  Changed();
  shadingIn.fIsoU = {1e38f, 1e38f, 1e38f};
  shadingIn.fIsoV = {-1e38f, 1e38f, 1};
  shadingIn.fGlobalNormal = {1e38f, -1e38f, 1e38f};
  for (const TVector2 point : {TVector2{0.3f, 0.5f}, TVector2{0.5f, 0.3f}, TVector2{0.3f, 0.7f}, TVector2{0.2f, 0.2f}})
  {
    // With directions near the real32 limit, no component may come out NaN.
    const TVector3 vector = VectorAt(point.x, point.y);
    EXPECT_FALSE(std::isnan(vector.x) || std::isnan(vector.y) || std::isnan(vector.z)) << point.x << ", " << point.y;
  }

  // Axes too long for real32 tilt as a zero scale does: not at all.
  Block().fRoundAlong = false;
  // 1e-39 is a subnormal real32 scale; the test expects the untilted global normal, as with scale
  // 0.
  Block().fAcrossScale = 1e-39f;
  Changed();
  shadingIn.fIsoV = {0, 1, 0};
  EXPECT_EQ(VectorAt(0.3f, 0.5f), shadingIn.fGlobalNormal);
}

TEST_F(WeaveShader, TilingRepeatsTheWeave)
{
  Block().fMaskMode = true;
  Changed();
  EXPECT_EQ(MaskAt(0.6f, kMiddleGap), 0.0f);
  Block().fTilesU = 2;
  Changed();
  // With two tiles, (0.6 − 0.5) × 2 = 0.2, inside column 1's [0.125, 0.375].
  EXPECT_EQ(MaskAt(0.6f, kMiddleGap), 1.0f) << "0.6 is painted as 0.2";
  EXPECT_EQ(MaskAt(-0.4f, kMiddleGap), 0.0f) << "a negative u stays negative: no column";
  EXPECT_EQ(MaskAt(-0.4f, kFirstThread), 1.0f) << "the row there still paints";

  Block().fTilesU = 0;
  Changed();
  // Tiles 0 maps every u to 0, the first half gap.
  EXPECT_EQ(MaskAt(kFirstThread, kMiddleGap), 0.0f) << "no tiles: every u tiles to 0, the first half gap";
}

TEST_F(WeaveShader, TiledPointsReachTheChildAsTheirFirstTile)
{
  ScriptedShader& column = Paint(Block().fColumnShader[0], {1, 1, 1, 1});
  Block().fAcrossToU = true;
  Block().fTilesU = 2;
  Changed();
  ColorAt(0.6f, kMiddleGap);
  // 0.6 - 0.5 = 0.1, times 2: 0.2 lies 0.3 across [0.125, 0.375].
  EXPECT_NEAR(column.Requests().back().shadingIn.fUV.x, 0.3f, 1e-6f);
}

using case_names::PrintTo;

struct DistortionCase
{
  std::string name;
  uint32 kinds;
  ScriptedShader::Call asked;
};

class WeaveDistortion : public WeaveShader, public ::testing::WithParamInterface<DistortionCase>
{
};

// Value-only, colour and shading children are asked for a colour; kinds of exactly 1 lead to a
// value request.
INSTANTIATE_TEST_SUITE_P(
  ChildKinds, WeaveDistortion,
  ::testing::Values(DistortionCase{"ValueOnlyIsAskedForAColour", kOutputValue, ScriptedShader::Call::Color},
                    DistortionCase{"Colour", kOutputColor, ScriptedShader::Call::Color},
                    DistortionCase{"Shading", kOutputShading, ScriptedShader::Call::Color},
                    DistortionCase{"BitZeroIsAskedForAValue", 1, ScriptedShader::Call::Value}),
  NamedAfterCase());

TEST_P(WeaveDistortion, ShiftsBothCoordinatesByTheChildsGrey)
{
  ScriptedShader& column = Paint(Block().fColumnShader[0], {1, 1, 1, 1});
  ScriptedShader& distortion = Paint(Block().fDistortBeforeShader, {0.5f, 0.5f, 0.5f, 1}, GetParam().kinds);
  distortion.value = 0.5f;
  Block().fDistortBeforeAmount = 50;
  Block().fAcrossToU = true;
  Changed();
  // (0, 0.25) moves by 0.25 to (0.25, 0.5): the middle of column 1, in a row gap.
  EXPECT_EQ(ColorAt(0, kFirstThread), column.color);
  ASSERT_EQ(distortion.Requests().size(), 1u);
  EXPECT_EQ(distortion.Requests().front().call, GetParam().asked);
  // The column child sees u = (0.25 − 0.125) / 0.25 = 0.5 across column 1.
  EXPECT_EQ(column.Requests().back().shadingIn.fUV.x, 0.5f);
}

TEST_F(WeaveShader, DistortionsShiftVAsMuchAsU)
{
  Paint(Block().fColumnShader[0], {1, 0, 0, 1});
  ScriptedShader& row = Paint(Block().fRowShader[0], {0, 1, 0, 1});
  Paint(Block().fGapShader, {0, 0, 1, 1});
  Paint(Block().fDistortBeforeShader, {0.5f, 0.5f, 0.5f, 1});
  Paint(Block().fDistortAfterShader, {0.5f, 0.5f, 0.5f, 1});
  Changed();
  // Half the grey 0.5 moves (0.25, 0) to (0.5, 0.25): the middle of row 1,
  // between the columns.
  Block().fDistortBeforeAmount = 50;
  EXPECT_EQ(ColorAt(kFirstThread, 0), row.color) << "before tiling";
  Block().fDistortBeforeAmount = 0;
  // The amounts switch without Changed(), so both are read during shading.
  Block().fDistortAfterAmount = 50;
  EXPECT_EQ(ColorAt(kFirstThread, 0), row.color) << "after tiling";
}

TEST_F(WeaveShader, DistortionsAskNothingAtZeroAmountOrWithoutAKind)
{
  Block().fMaskMode = true;
  ScriptedShader& before = Paint(Block().fDistortBeforeShader, {1, 1, 1, 1});
  ScriptedShader& after = Paint(Block().fDistortAfterShader, {1, 1, 1, 1}, kOutputVector);
  Block().fDistortAfterAmount = 100;
  Changed();
  // The before distortion has amount 0 and the after one offers only a vector, so neither is
  // asked, and (0.25, 0.5) keeps column 1's white.
  EXPECT_EQ(MaskAt(kFirstThread, kMiddleGap), 1.0f);
  EXPECT_TRUE(before.Requests().empty());
  EXPECT_TRUE(after.Requests().empty());
}

TEST_F(WeaveShader, OnlyTheDistortionBeforeTilingIsWrapped)
{
  Block().fMaskMode = true;
  Paint(Block().fDistortBeforeShader, {1, 1, 1, 1});
  Paint(Block().fDistortAfterShader, {1, 1, 1, 1});
  Changed();
  // (0.875, 0.25) shifted by 0.25: (1.125, 0.5), wrapped to column 1's start or not at all.
  Block().fDistortBeforeAmount = 25;
  // Wrapped, 1.125 becomes 0.125, column 1's start, which belongs to the thread.
  EXPECT_EQ(MaskAt(0.875f, kFirstThread), 1.0f);
  Block().fDistortBeforeAmount = 0;
  Block().fDistortAfterAmount = 25;
  // Unwrapped, 1.125 lies outside every column.
  EXPECT_EQ(MaskAt(0.875f, kFirstThread), 0.0f);
}

TEST_F(WeaveShader, GapsTakeTheGapChildsColourOrValue)
{
  ScriptedShader& gap = Paint(Block().fGapShader, {0.2f, 0.4f, 0.6f, 0.8f});
  gap.value = 0.3f;
  Changed();
  // A colour child paints all four channels of a gap, alpha included.
  EXPECT_EQ(ColorAt(kMiddleGap, kMiddleGap), gap.color) << "all four channels";

  // Value-only still paints its colour; kinds of exactly 1 give the value 0.3 as grey with the
  // caller's alpha; a vector-only child leaves black.
  const struct
  {
    uint32 kinds = 0;
    TMCColorRGBA expected;
  } cases[] = {
    {kOutputValue, gap.color},
    {1, {0.3f, 0.3f, 0.3f, kCallerColor.A}},
    {kOutputVector, {0, 0, 0, kCallerColor.A}},
  };
  for (const auto& each : cases)
  {
    // A new outputKinds takes effect only after another Changed(), where kinds are cached.
    gap.outputKinds = each.kinds;
    Changed();
    EXPECT_EQ(ColorAt(kMiddleGap, kMiddleGap), each.expected) << each.kinds;
  }
}

TEST_F(WeaveShader, AThreadWithoutKindsKeepsTheCallersAlpha)
{
  Paint(Block().fColumnShader[0], {1, 1, 1, 1}, 0);
  Changed();
  // With kinds 0 the column is black with the caller's alpha.
  EXPECT_EQ(ColorAt(kFirstThread, kMiddleGap), (TMCColorRGBA{0, 0, 0, kCallerColor.A}));
}

TEST_F(WeaveShader, ANegativeTotalLeavesOnlyTheOtherDirection)
{
  Block().fMaskMode = true;
  Block().fColumnWidth[0] = -3;
  // Basic mode copies −3 into width 1: −3 − 3 + 2 = −4, so no column is laid out, while the rows
  // stay.
  Changed();
  EXPECT_EQ(MaskAt(kFirstThread, kMiddleGap), 0.0f);
  EXPECT_EQ(MaskAt(0.1f, kFirstThread), 1.0f);
  EXPECT_EQ(MaskAt(0.9f, kSecondThread), 1.0f);
}

TEST_F(WeaveShader, ThreadsOfNoWidthLeaveEveryPointToTheGap)
{
  UseFullMode();
  Block().fColumnWidth = {0, 0, 0, 0, 0};
  Block().fRowWidth = {0, 0, 0, 0, 0};
  Block().fColumnGap = 0;
  Block().fRowGap = 0;
  Block().fRoundAcross = true;
  Block().fRoundAlong = true;
  ScriptedShader& column = Paint(Block().fColumnShader[0], {1, 0, 0, 1});
  ScriptedShader& row = Paint(Block().fRowShader[0], {0, 1, 0, 1});
  ScriptedShader& gap = Paint(Block().fGapShader, {0.2f, 0.4f, 0.6f, 0.8f});
  // Every bound is NaN, so each point lies in the gap: the gap child paints, the vector stays the
  // local normal despite rounding, and no thread child is asked.
  Changed();
  for (const TVector2 point : {TVector2{0, 0}, TVector2{kFirstThread, kFirstThread}, TVector2{0.5f, 0.9f}})
  {
    EXPECT_EQ(ColorAt(point.x, point.y), gap.color) << point.x << ", " << point.y;
    EXPECT_EQ(VectorAt(point.x, point.y), shadingIn.fLocalNormal) << point.x << ", " << point.y;
  }
  EXPECT_TRUE(column.Requests().empty());
  EXPECT_TRUE(row.Requests().empty());

  Block().fMaskMode = true;
  // Mask and invert are switched without Changed(), and both act at once.
  EXPECT_EQ(MaskAt(kFirstThread, kFirstThread), 0.0f);
  Block().fMaskInvert = true;
  EXPECT_EQ(MaskAt(kFirstThread, kFirstThread), 1.0f);
}

TEST_F(WeaveShader, WithoutRoundingTheVectorIsLeftAloneOnThreads)
{
  Changed();
  // Without rounding, threads leave the caller's vector and gaps give the local normal.
  EXPECT_EQ(VectorAt(kFirstThread, kMiddleGap), kCallerVector);
  EXPECT_EQ(VectorAt(kMiddleGap, kFirstThread), kCallerVector);
  EXPECT_EQ(VectorAt(kMiddleGap, kMiddleGap), shadingIn.fLocalNormal);
}

struct TiltCase
{
  std::string name;
  bool across;
  bool along;
  real32 u, v;
  TVector3 expected;
};

class WeaveTilt : public WeaveShader, public ::testing::WithParamInterface<TiltCase>
{
};

// With the default scales the axis is a surface direction times 4/3; the
// normal (0, 0, 1) turns towards the side of the thread the point lies on.
constexpr real32 kAxisLength = 4.0f / 3;
// The cosine of a turn whose sine is 0.0625, the offset from column 1's centre line at u = 0.3125.
const real32 kAcrossCosine = std::sqrt(1 - 0.0625f * 0.0625f);
// Along, the offset from the stretch's centre is 0.25.
const real32 kAlongCosine = std::sqrt(1 - 0.25f * 0.25f);

INSTANTIATE_TEST_SUITE_P(
  DefaultLayout, WeaveTilt,
  ::testing::Values(
    // Column 1 at u = 0.3125: 0.0625 past its middle.
    TiltCase{"ColumnAcross", true, false, 0.3125f, 0.5f, {0.0625f * kAxisLength, 0, kAcrossCosine}},
    TiltCase{"ColumnAcrossOnItsCentreLine", true, false, 0.25f, 0.5f, {0, 0, 1}},
    // Row 1 at v = 0.3125: the same, turned towards v.
    TiltCase{"RowAcross", true, false, 0.5f, 0.3125f, {0, 0.0625f * kAxisLength, kAcrossCosine}},
    // Column 1's stretch runs from 0.375 round to 0.125, centred on 0.75:
    // v = 0.5 lies 0.25 before its middle.
    TiltCase{"ColumnAlong", false, true, 0.25f, 0.5f, {0, -0.25f * kAxisLength, kAlongCosine}},
    // Row 1's stretch runs from 0.875 round to 0.625, centred on 0.25.
    TiltCase{"RowAlong", false, true, 0.5f, 0.25f, {0.25f * kAxisLength, 0, kAlongCosine}}),
  NamedAfterCase());

TEST_P(WeaveTilt, TurnsTheNormalTowardsTheSideOfTheThread)
{
  const TiltCase& param = GetParam();
  Block().fRoundAcross = param.across;
  Block().fRoundAlong = param.along;
  Changed();
  const TVector3 vector = VectorAt(param.u, param.v);
  // A handful of real32 products and sums.
  EXPECT_NEAR(vector.x, param.expected.x, 1e-6f);
  EXPECT_NEAR(vector.y, param.expected.y, 1e-6f);
  EXPECT_NEAR(vector.z, param.expected.z, 1e-6f);
}

TEST_F(WeaveShader, BothTiltsNormaliseBetweenTheTwoTurns)
{
  Block().fRoundAcross = true;
  Block().fRoundAlong = true;
  Changed();
  // On column 1's centre line the across turn is the identity.
  const TVector3 vector = VectorAt(0.25f, 0.5f);
  // The along result (0, −0.25 × 4/3, cosine) divided by its length.
  const real32 length = std::sqrt(0.25f * kAxisLength * 0.25f * kAxisLength + kAlongCosine * kAlongCosine);
  EXPECT_EQ(vector.x, 0.0f);
  EXPECT_NEAR(vector.y, -0.25f * kAxisLength / length, 1e-6f);
  EXPECT_NEAR(vector.z, kAlongCosine / length, 1e-6f);
}

TEST_F(WeaveShader, AFailedChildQueryIsAnsweredAndTheOthersAcquired)
{
  Block().fColumnShader[0] = &NotAShader();
  ScriptedShader& gap = Paint(Block().fGapShader, {1, 1, 1, 1});
  // The failed query makes Changed() answer 1, yet the gap child is still acquired and paints.
  EXPECT_EQ(Changed(), 1u);
  EXPECT_EQ(ColorAt(kMiddleGap, kMiddleGap), gap.color);
  Block().fColumnShader[0].Reset();
  // Clearing the bad slot brings back MC_S_OK.
  EXPECT_EQ(Changed(), MC_S_OK);
}

TEST_F(WeaveShader, QueriesEveryChildThreadByThreadThenCachesTheirKinds)
{
  std::vector<std::string> log;
  std::vector<std::string> names;
  // Each logging child goes into the log and the slot in the order attached: columns and rows
  // alternating, then both distortions, then the gap.
  const auto attach = [&](TMCCountedPtr<IHostParameterComponent>& slot, const std::string& name) {
    auto child = std::make_unique<LoggingShader>(log, name);
    child->outputKinds = kOutputColor;
    components.push_back(std::make_unique<LoggingComponent>(log, name, child.get()));
    children.push_back(std::move(child));
    slot = components.back().get();
    names.push_back(name);
  };
  for (std::size_t k = 0; k < kWeaveThreads; ++k)
  {
    attach(Block().fColumnShader[k], Indexed("column", k));
    attach(Block().fRowShader[k], Indexed("row", k));
  }
  attach(Block().fDistortBeforeShader, "distort before");
  attach(Block().fDistortAfterShader, "distort after");
  attach(Block().fGapShader, "gap");
  EXPECT_EQ(Changed(), MC_S_OK);

  std::vector<std::string> expected;
  expected.reserve(2 * names.size());
  for (const std::string& name : names)
    expected.push_back("query " + name);
  for (const std::string& name : names)
    expected.push_back("kinds " + name);
  // Every query comes before any kinds request, and both passes keep the same order.
  EXPECT_EQ(log, expected);
}

TEST_F(WeaveShader, ComparesEverythingButTheWidths)
{
  HostShaderObject& other = Create(kWeaveClassId);
  IHostParameterComponent* const child = &ComponentOf(NewChild(kOutputColor));
  IHostParameterComponent* const twin = &ComponentOf(NewChild(kOutputColor));
  // Both blocks share child in row slot 3, so swapping in twin tests the slot's identity rather
  // than its kinds.
  Block().fRowShader[3] = child;
  other.Parameters<TWeaveParameters>().fRowShader[3] = child;

  using Parameters = TWeaveParameters;
  std::vector<BlockChange<Parameters>> changes{
    {"fWeaveMode", [](Parameters& p) { p.fWeaveMode = MakeFourCC("FULL"); }},
    {"fDistortBeforeAmount", [](Parameters& p) { p.fDistortBeforeAmount = 1; }},
    {"fDistortAfterAmount", [](Parameters& p) { p.fDistortAfterAmount = -1; }},
    {"fRoundAcross", [](Parameters& p) { p.fRoundAcross = true; }},
    {"fRoundAlong", [](Parameters& p) { p.fRoundAlong = true; }},
    {"fAcrossScale", [](Parameters& p) { p.fAcrossScale = 1.25f; }},
    {"fAlongScale", [](Parameters& p) { p.fAlongScale = 1.25f; }},
    {"fColumnGap", [](Parameters& p) { p.fColumnGap = 2; }},
    {"fRowGap", [](Parameters& p) { p.fRowGap = 0; }},
    {"fTilesU", [](Parameters& p) { p.fTilesU = 3; }},
    {"fTilesV", [](Parameters& p) { p.fTilesV = 0; }},
    {"fMaskMode", [](Parameters& p) { p.fMaskMode = true; }},
    {"fMaskInvert", [](Parameters& p) { p.fMaskInvert = true; }},
    {"fDistortBeforeShader", [child](Parameters& p) { p.fDistortBeforeShader = child; }},
    {"fDistortAfterShader", [child](Parameters& p) { p.fDistortAfterShader = child; }},
    {"fGapShader", [child](Parameters& p) { p.fGapShader = child; }},
    {"fRowShader by identity", [twin](Parameters& p) { p.fRowShader[3] = twin; }},
    {"fAlongToV", [](Parameters& p) { p.fAlongToV = true; }},
    {"fAcrossToU", [](Parameters& p) { p.fAcrossToU = true; }},
  };
  for (std::size_t k = 0; k < kWeaveThreads; ++k)
  {
    changes.push_back({Indexed("fColumnShader", k), [child, k](Parameters& p) { p.fColumnShader[k] = child; }});
    // Row slot 3 already holds child in both blocks; its change comes from the twin entry.
    if (k != 3)
      changes.push_back({Indexed("fRowShader", k), [child, k](Parameters& p) { p.fRowShader[k] = child; }});
    // Each over-under cell is flipped on its own.
    for (std::size_t column = 0; column < kWeaveThreads; ++column)
      changes.push_back({Indexed(Indexed("fOverUnder", k), column),
                         [k, column](Parameters& p) { p.fOverUnder[k][column] = !p.fOverUnder[k][column]; }});
  }
  ExpectEveryFieldCompared(weave, other, changes);

  std::vector<BlockChange<Parameters>> widths;
  for (std::size_t k = 0; k < kWeaveThreads; ++k)
  {
    widths.push_back({Indexed("fColumnWidth", k), [k](Parameters& p) { p.fColumnWidth[k] = 9; }});
    widths.push_back({Indexed("fRowWidth", k), [k](Parameters& p) { p.fRowWidth[k] = -4; }});
  }
  // The widths are changed, yet the blocks must still compare equal: the comparison leaves them
  // out.
  ExpectFieldsLeftOut(weave, other, widths);
}

TEST_F(WeaveShader, ReleasingTheHostObjectReleasesEveryChild)
{
  std::vector<ScriptedShader*> held;
  held.push_back(&Paint(Block().fDistortBeforeShader, {1, 1, 1, 1}));
  held.push_back(&Paint(Block().fDistortAfterShader, {1, 1, 1, 1}));
  held.push_back(&Paint(Block().fGapShader, {1, 1, 1, 1}));
  for (std::size_t k = 0; k < 5; ++k)
  {
    held.push_back(&Paint(Block().fColumnShader[k], {1, 1, 1, 1}));
    held.push_back(&Paint(Block().fRowShader[k], {1, 1, 1, 1}));
  }
  Changed();
  for (const ScriptedShader* child : held)
    EXPECT_EQ(child->RefCount(), 2u);
  shaders.clear();
  for (const ScriptedShader* child : held)
    EXPECT_EQ(child->RefCount(), 1u);
  // After the release the module may unload and no memory block is live.
  EXPECT_EQ(module.CanUnloadNow(), 0u);
  EXPECT_EQ(shell.Memory().LiveBlocks(), 0u);
}
