/*
 * Describes the Weave class's block. It covers the column and row threads with their widths and
 * gaps, how often the weave tiles across u and v, which thread lies on top at each crossing, and
 * how threads are rounded. It also holds two distortion children and the children that paint the
 * gaps and threads. Every child slot is read through its colour alone. fWeaveMode holds the weave
 * to two threads each way or allows more, and the mask fields put black and white in place of the
 * children's colours.
 */
#include <array>

#include "framework/ClassIds.h"
#include "framework/OutputKinds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Weave.h"

// The contact sheet's sets: unrounded threads leave the normal as it is.
ClassParameters WeaveParameters()
{
  using T = TWeaveParameters;
  // Widths and gaps are whole numbers in a unit of their own: only their ratios count.
  constexpr EditorRange kThreadWidth = Soft(1, 10);
  // Gaps may be 0, so threads can touch. Since only ratios count, widths of 2 with a gap of 1 lay
  // out the same as widths of 4 with a gap of 2.
  constexpr EditorRange kGap = Soft(0, 10);
  // A thread's rounding reaches 0 at its edge with a scale of 1 and darkens it less the larger the scale.
  constexpr EditorRange kRoundingScale = Soft(0.5, 4);
  // Tile counts start at 1, so the weave shows at least once each way.
  constexpr EditorRange kTiles = Soft(1, 32);
  // The distortion amounts scale a child's grey. With 10% before tiling, a grey of 0.5 moves u and
  // v by 0.05 of the UV square. With 10% after tiling and four tiles across u, the same grey moves
  // u by 0.05 of a tile, which is 0.0125 of the square. The thread slots' roles come from
  // SlotRoles with no named roles. This gives "column 1" to "column N" and "row 1" to "row N",
  // where N is the element count of T::TThreadChildren, so the roles follow that array's size.
  return DescribeClass<T>(
    "Weave", kWeaveClassId, BlockSizeTold::Yes,
    {Code("fWeaveMode", &T::fWeaveMode,
          {{"BSCM", "two threads each way, all painted by thread 0's child"},
           {"FULL", "up to five threads each way, as any code but BSCM"}})
       .Words("Weave mode",
              "Two threads each way, painted by the first column's and row's children, or up to five each way",
              Unit::kNone),
     Field("fOverUnder", &T::fOverUnder)
       .Words("Column on top", "For each row thread, then each column thread: the column lies on top where they cross",
              Unit::kNone),
     Field("fDistortBeforeAmount", &T::fDistortBeforeAmount, kPercent)
       .Words("Distortion before tiling",
              "How far the first distortion child's grey moves u and v, in percent of the UV square per unit of grey",
              Unit::kPercent),
     Field("fDistortAfterAmount", &T::fDistortAfterAmount, kPercent)
       .Words("Distortion after tiling",
              "How far the second distortion child's grey moves u and v, in percent of a tile per unit of grey",
              Unit::kPercent),
     Field("fRoundAcross", &T::fRoundAcross)
       .Words("Round across", "Threads darken and their normals tilt towards their sides", Unit::kNone),
     Field("fRoundAlong", &T::fRoundAlong)
       .Words("Round along", "Threads darken and their normals tilt towards where they pass under", Unit::kNone),
     Field("fAcrossScale", &T::fAcrossScale, kRoundingScale)
       .Words("Rounding across", "How far across a thread its rounding reaches, in half widths", Unit::kNone),
     Field("fAlongScale", &T::fAlongScale, kRoundingScale)
       .Words("Rounding along", "How far along a thread its rounding reaches, in half stretches", Unit::kNone),
     Field("fColumnGap", &T::fColumnGap, kGap)
       .Words("Column gap", "Gap between neighbouring column threads, in the widths' unit", Unit::kNone),
     Field("fRowGap", &T::fRowGap, kGap)
       .Words("Row gap", "Gap between neighbouring row threads, in the widths' unit", Unit::kNone),
     Field("fTilesU", &T::fTilesU, kTiles)
       .Words("Tiles along u", "How many times the weave repeats across u", Unit::kNone),
     Field("fTilesV", &T::fTilesV, kTiles)
       .Words("Tiles along v", "How many times the weave repeats across v", Unit::kNone),
     Field("fColumnWidth", &T::fColumnWidth, kThreadWidth)
       .Words("Column widths", "Width of each column thread; only the ratios of widths and gaps count", Unit::kNone),
     Field("fRowWidth", &T::fRowWidth, kThreadWidth)
       .Words("Row widths", "Width of each row thread; only the ratios of widths and gaps count", Unit::kNone),
     Field("fMaskMode", &T::fMaskMode)
       .Words("Mask", "Paint the threads white and the gaps black, in place of the children's colours", Unit::kNone),
     Field("fMaskInvert", &T::fMaskInvert).Words("Invert mask", "Swap the mask's black and white", Unit::kNone),
     // Each child is read as a grey, through its colour.
     Child("fDistortBeforeShader", &T::fDistortBeforeShader, kOutputColor)
       .Words("Distorter before tiling", "Child whose grey moves u and v before the weave is tiled", Unit::kNone)
       .Role("distortion before tiling"),
     Child("fDistortAfterShader", &T::fDistortAfterShader, kOutputColor)
       .Words("Distorter after tiling", "Child whose grey moves u and v within each tile", Unit::kNone)
       .Role("distortion after tiling"),
     Child("fGapShader", &T::fGapShader, kOutputColor)
       .Words("Gaps", "Child that paints the gaps between the threads", Unit::kNone)
       .Role("gaps"),
     Child("fColumnShader", &T::fColumnShader, kOutputColor)
       .Words("Column threads", "Child that paints each column thread; the first empty slot ends the columns",
              Unit::kNone)
       .Roles(SlotRoles({}, "column", std::tuple_size_v<T::TThreadChildren>)),
     Child("fRowShader", &T::fRowShader, kOutputColor)
       .Words("Row threads", "Child that paints each row thread; the first empty slot ends the rows", Unit::kNone)
       .Roles(SlotRoles({}, "row", std::tuple_size_v<T::TThreadChildren>)),
     Field("fAlongToV", &T::fAlongToV)
       .Words("v along thread", "A thread's child sees v run from 0 to 1 along each stretch it shows", Unit::kNone),
     Field("fAcrossToU", &T::fAcrossToU)
       .Words("u across thread", "A thread's child sees u run from 0 to 1 across the thread", Unit::kNone)});
}
