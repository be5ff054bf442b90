/*
 * Checks the Corners shader in two parts. First, CornersLayout is tried on its own: from the grid
 * code, the radius percent and the sample count it gives the grid resolution, the radius and step
 * in cells, and the samples per line. Then evaluation drives a built-in Corners instance. Each
 * evaluated point caches its normal in the cell of its (u, v), samples four lines of cells within
 * the radius, and answers the largest angle to a cached normal divided by 3.14. Tests therefore
 * cache a normal with one call and then read the angle a second point sees.
 */
#include "shaders/Corners.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ShadingNeeds.h"
#include "tests/BlockCompare.h"
#include "tests/CaseNames.h"
#include "tests/shaders/BuiltInShaderFixture.h"

namespace {

constexpr real32 kNaN = std::numeric_limits<real32>::quiet_NaN();
constexpr real32 kInfinity = std::numeric_limits<real32>::infinity();
constexpr TVector3 kOut{1, 0, 0};
constexpr TVector3 kIn{-1, 0, 0};

// The value of an angle of π: π rounded to real32, over 3.14 in double.
const real32 kOpposite = static_cast<real32>(static_cast<real64>(static_cast<real32>(std::numbers::pi)) / 3.14);

// The surface coordinate at the middle of cell `cell` of an N-cell grid.
real32 MiddleOf(int32 cell, int32 resolution)
{
  // Cell 100 of 256 gives 100.5 / 256 = 0.392578125, the middle of the cell, so rounding cannot
  // move it into a neighbour.
  return static_cast<real32>((cell + 0.5) / resolution);
}

// ---- The layout a block gives ----

using case_names::PrintTo;

// One CornersLayout case: the block's grid code, radius percent and sample count, and the layout
// they must give.
struct LayoutCase
{
  std::string name;
  uint32 gridSize;
  real32 radiusPercent;
  real32 samples;
  TCornersLayout layout;
};

class CornersLayoutOf : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(CornersLayoutOf, GivesResolutionRadiusStepAndSamples)
{
  const LayoutCase& expected = GetParam();
  const TCornersLayout layout = CornersLayout(expected.gridSize, expected.radiusPercent, expected.samples);
  EXPECT_EQ(layout.gridResolution, expected.layout.gridResolution);
  EXPECT_EQ(layout.radiusCells, expected.layout.radiusCells);
  EXPECT_EQ(layout.stepCells, expected.layout.stepCells);
  EXPECT_EQ(layout.lineSamples, expected.layout.lineSamples);
  // The largest case, 4 × 16384, fills the 65536 sample angles exactly.
  EXPECT_LE(4 * layout.lineSamples, 65536) << "the sample angles hold every line";
}

// Radii that don't fit an int32 are expected as its lowest value.
constexpr int32 kLowest = std::numeric_limits<int32>::min();

// Opt1 to Opt4 give 256 to 2048 cells. The default 5 percent matches 12, 25, 51 and 102 cells, the
// whole part of 12.8, 25.6, 51.2 and 102.4, and 5 samples match steps 2, 5, 10 and 20, so Opt1
// takes 12 / 2 = 6 samples. Any other code, 0 included, expects a single cell. When the step would
// fall below one cell, as with 50, zero, negative or NaN samples, it is 1, and every cell within
// the radius becomes a sample.
INSTANTIATE_TEST_SUITE_P(
  Blocks, CornersLayoutOf,
  testing::Values(LayoutCase{"Opt1Defaults", MakeFourCC("Opt1"), 5, 5, {256, 12, 2, 6}},
                  LayoutCase{"Opt2Defaults", MakeFourCC("Opt2"), 5, 5, {512, 25, 5, 5}},
                  LayoutCase{"Opt3Defaults", MakeFourCC("Opt3"), 5, 5, {1024, 51, 10, 5}},
                  LayoutCase{"Opt4Defaults", MakeFourCC("Opt4"), 5, 5, {2048, 102, 20, 5}},
                  LayoutCase{"NoCodeYet", 0, 5, 5, {1, 0, 1, 0}},
                  LayoutCase{"OtherCodeFullRadius", MakeFourCC("Opt5"), 100, 5, {1, 1, 1, 1}},
                  LayoutCase{"ZeroRadius", MakeFourCC("Opt1"), 0, 5, {256, 0, 1, 0}},
                  LayoutCase{"RadiusBelowAStep", MakeFourCC("Opt1"), 5, 50, {256, 12, 1, 12}},
                  LayoutCase{"ZeroSamples", MakeFourCC("Opt1"), 5, 0, {256, 12, 1, 12}},
                  LayoutCase{"NegativeSamples", MakeFourCC("Opt1"), 5, -3, {256, 12, 1, 12}},
                  LayoutCase{"NaNSamples", MakeFourCC("Opt1"), 5, kNaN, {256, 12, 1, 12}},
                  LayoutCase{"NegativeRadius", MakeFourCC("Opt1"), -5, 5, {256, -12, 1, 0}},
                  LayoutCase{"NaNRadius", MakeFourCC("Opt1"), kNaN, 5, {256, kLowest, 1, 0}},
                  LayoutCase{"InfiniteRadius", MakeFourCC("Opt1"), kInfinity, 5, {256, kLowest, 1, 0}},
                  LayoutCase{"HugeRadius", MakeFourCC("Opt1"), 1e30f, 5, {256, kLowest, 1, 0}},
                  // 20480 cells a sample apart would overrun the sample angles.
                  LayoutCase{"RadiusCutToTheSampleAngles", MakeFourCC("Opt4"), 1000, 1e9f, {2048, 16384, 1, 16384}},
                  LayoutCase{"LongLineInFewSamples", MakeFourCC("Opt4"), 1000, 4, {2048, 20480, 5120, 4}}),
  NamedAfterCase{});

// ---- Evaluation ----

class CornersShader : public BuiltInShaderFixture
{
protected:
  // Each test creates one Corners instance; `resolution` is the cell count ValueInCell assumes,
  // and it must be set to match the grid chosen.
  CornersShader() : corners(Create(BuiltInClass::Corners)) {}

  TCornersParameters& Block() { return corners.Parameters<TCornersParameters>(); }

  void UseGrid(uint32 gridSize, real32 radiusPercent = 5)
  {
    Block().fGridSize = gridSize;
    Block().fRadiusPercent = radiusPercent;
    // Block changes reach evaluation only through this call, so it must follow any change to the
    // grid code or radius.
    EXPECT_EQ(corners.Exchanger().ParametersChanged(), MC_S_OK);
  }

  // The value at surface coordinates (u, v) with `normal`; the answer and
  // the cleared fullArea are checked on the way.
  real32 ValueAt(real32 u, real32 v, const TVector3& normal = kOut)
  {
    ShadingIn shadingIn;
    shadingIn.fUV = {u, v};
    shadingIn.fLocalNormal = normal;
    // −1 and true are preset so that a call that wrote neither would fail the checks.
    real32 value = -1;
    bool fullArea = true;
    // EvaluateValue must answer 1 for every point these tests shade, NaN coordinates included.
    EXPECT_EQ(corners.Shader().EvaluateValue(value, fullArea, shadingIn), 1.0f);
    EXPECT_FALSE(fullArea);
    return value;
  }

  real32 ValueInCell(int32 u, int32 v, const TVector3& normal = kOut)
  {
    return ValueAt(MiddleOf(u, resolution), MiddleOf(v, resolution), normal);
  }

  HostShaderObject& corners;
  int32 resolution = 256;
};

} // namespace

TEST_F(CornersShader, StartsWithItsDefaultsAndIsOneBlockOfHostMemory)
{
  const TCornersParameters& block = Block();
  EXPECT_EQ(block.fRadiusPercent, 5.0f);
  EXPECT_EQ(block.fSamples, 5.0f);
  EXPECT_EQ(block.fExtraValue, 50.0f);
  EXPECT_EQ(block.fModeCode, 0x494E5344u);
  EXPECT_EQ(block.fGridSize, 0u);
  EXPECT_FALSE(block.fShader);

  // The grid of the largest resolution and the sample angles are part of
  // the object, which is one block from the host's memory.
  EXPECT_EQ(memory.LiveBlocks(), 1u);
  // The whole object, grid and sample angles included, is the only live block, so evaluation
  // allocates nothing else.
  EXPECT_EQ(memory.LiveBytes(), sizeof(Corners));
  // 2048 × 2048 cells at 12 bytes each, plus 65536 four-byte angles, is a lower bound on the
  // object's size.
  EXPECT_GE(sizeof(Corners), 2048u * 2048u * 12u + 65536u * 4u);
  shaders.clear();
  // Destroying the shader returns that block.
  EXPECT_EQ(memory.LiveBytes(), 0u);
}

TEST_F(CornersShader, BeforeAnyParameterChangeEveryPointFallsInOneCellWithNoLines)
{
  // The default grid code 0 gives one cell and no samples, so nothing is compared.
  EXPECT_EQ(ValueAt(0.3f, 0.7f), 0.0f);
  EXPECT_EQ(ValueAt(0.9f, 0.1f, kIn), 0.0f) << "one cell, no samples: nothing to compare";
}

using case_names::PrintTo;

// A cell to cache an opposite normal in, and whether the point in the middle of cell (100, 100)
// must see it.
struct CellCase
{
  std::string name;
  int32 cachedU;
  int32 cachedV;
  bool seen;
};

class CornersAroundCell100 : public CornersShader, public testing::WithParamInterface<CellCase>
{
};

// With "Opt1" and the defaults (r 12, step 2, 6 samples), a point in cell
// (100, 100) samples four lines and looks at samples 0 to 3 of each: an
// opposite normal cached in a cell it looks at gives π / 3.14, anywhere
// else 0 (cells nobody shaded hold no normal).
TEST_P(CornersAroundCell100, SeesAnOppositeNormalOnlyInTheCellsItLooksAt)
{
  UseGrid(MakeFourCC("Opt1"));
  // The opposite normal kIn is cached in the cell under test, where that point itself sees
  // nothing; then the point at (100, 100), facing kOut, looks.
  EXPECT_EQ(ValueInCell(GetParam().cachedU, GetParam().cachedV, kIn), 0.0f);
  EXPECT_EQ(ValueInCell(100, 100), GetParam().seen ? kOpposite : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Opt1, CornersAroundCell100,
                         testing::Values(CellCase{"Line0First_88_100", 88, 100, true},
                                         CellCase{"Line0Fourth_94_100", 94, 100, true},
                                         CellCase{"Line0FifthNotLooked_96_100", 96, 100, false},
                                         CellCase{"Line0LastNotLooked_98_100", 98, 100, false},
                                         CellCase{"BetweenSamples_89_100", 89, 100, false},
                                         CellCase{"Line1First_100_112", 100, 112, true},
                                         CellCase{"Line1Fourth_100_106", 100, 106, true},
                                         CellCase{"Line1FifthNotLooked_100_104", 100, 104, false},
                                         CellCase{"Line2First_88_112", 88, 112, true},
                                         CellCase{"Line2Fourth_94_106", 94, 106, true},
                                         CellCase{"Line3First_88_88", 88, 88, true},
                                         CellCase{"Line3Fourth_94_94", 94, 94, true},
                                         CellCase{"Line3FifthNotLooked_96_96", 96, 96, false},
                                         CellCase{"BeyondTheRadius_86_100", 86, 100, false},
                                         CellCase{"OtherSide_112_100", 112, 100, false}),
                         NamedAfterCase{});

class CornersNearTheCorner : public CornersShader, public testing::WithParamInterface<CellCase>
{
};

// A point in cell (3, 3): the low ends −9 are raised by five steps of 2 to
// 1, the high end 15 stays.
TEST_P(CornersNearTheCorner, MovesTheLineEndsInwardByWholeSteps)
{
  UseGrid(MakeFourCC("Opt1"));
  EXPECT_EQ(ValueInCell(GetParam().cachedU, GetParam().cachedV, kIn), 0.0f);
  EXPECT_EQ(ValueInCell(3, 3), GetParam().seen ? kOpposite : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Opt1, CornersNearTheCorner,
                         testing::Values(CellCase{"Line0StartsAt_1_3", 1, 3, true},
                                         CellCase{"Line0LooksAt_7_3", 7, 3, true},
                                         CellCase{"NotAt_0_3", 0, 3, false},
                                         CellCase{"Line1StartsAt_3_15", 3, 15, true},
                                         CellCase{"Line2StartsAt_1_15", 1, 15, true},
                                         CellCase{"Line3StartsAt_1_1", 1, 1, true},
                                         CellCase{"NotAt_0_0", 0, 0, false}),
                         NamedAfterCase{});

TEST_F(CornersShader, Opt4LooksAtTheFirstThreeOfFiveSamplesTwentyCellsApart)
{
  UseGrid(MakeFourCC("Opt4"));
  // Opt4 with the defaults gives 2048 cells, radius 102, step 20 and 5 samples, of which the first
  // three are looked at.
  resolution = 2048;
  const struct
  {
    int32 u;
    bool seen;
  } cells[] = {{898, true}, {938, true}, {958, false}, {978, false}, {899, false}, {878, false}};
  for (const auto& cell : cells)
  {
    ValueInCell(cell.u, 1000, kIn);
    EXPECT_EQ(ValueInCell(1000, 1000), cell.seen ? kOpposite : 0.0f) << cell.u;
    // The same normal as the point's: no angle from this cell any more.
    ValueInCell(cell.u, 1000, kOut);
  }
}

TEST_F(CornersShader, TheLargestAngleCountsAndNoNormalIsNoAngle)
{
  UseGrid(MakeFourCC("Opt1"));
  // Normals at a right angle and at 45 degrees to kOut are cached in two sampled cells, and a zero
  // normal in a third.
  ValueInCell(88, 100, {0, 1, 0});
  ValueInCell(88, 88, {1, 1, 0});
  ValueInCell(100, 112, {0, 0, 0});
  const real32 rightAngle = static_cast<real32>(static_cast<real64>(static_cast<real32>(std::numbers::pi / 2)) / 3.14);
  // The right angle wins over 45 degrees: π/2 rounded to real32, then divided by 3.14 in double.
  EXPECT_EQ(ValueInCell(100, 100), rightAngle);
  EXPECT_EQ(ValueInCell(100, 100, {3, 0, 0}), rightAngle) << "the lengths do not count";
  EXPECT_EQ(ValueInCell(100, 100, {0, 0, 0}), 0.0f) << "a point without a normal has no angle";

  // Caching normals parallel to the point's, of another length, removes every angle.
  ValueInCell(88, 100, kOut);
  ValueInCell(88, 88, {2, 0, 0});
  EXPECT_EQ(ValueInCell(100, 100), 0.0f) << "the same normal all along";
}

// A u to cache a normal at (with v in cell 112), and the u cell whose point, at v cell 100, must
// find it.
struct EdgeCase
{
  std::string name;
  real32 cachedU;
  int32 shadedU; // the cell where the point that looks for it lies
};

class CornersAtTheEdge : public CornersShader, public testing::WithParamInterface<EdgeCase>
{
};

// A coordinate of exactly 1 (a texture seam) or outside 0 to 1 lands in the
// edge cell: a point there, looking 12 cells up in v, finds it.
TEST_P(CornersAtTheEdge, ACoordinateOutsideTheSquareIsCachedInTheEdgeCell)
{
  UseGrid(MakeFourCC("Opt1"));
  EXPECT_EQ(ValueAt(GetParam().cachedU, MiddleOf(112, 256), kIn), 0.0f);
  EXPECT_EQ(ValueInCell(GetParam().shadedU, 100), kOpposite);
}

// Values of 1 or more fall into cell 255 and negative ones into cell 0, infinities included;
// 0.9999 × 256 = 255.97 is already in cell 255.
INSTANTIATE_TEST_SUITE_P(Opt1, CornersAtTheEdge,
                         testing::Values(EdgeCase{"ExactlyOne", 1.0f, 255}, EdgeCase{"JustBelowOne", 0.9999f, 255},
                                         EdgeCase{"FarAbove", 7.5f, 255}, EdgeCase{"HugeAbove", 3e38f, 255},
                                         EdgeCase{"InfinityAbove", kInfinity, 255},
                                         EdgeCase{"JustBelowZero", -0.001f, 0}, EdgeCase{"FarBelow", -7.5f, 0},
                                         EdgeCase{"InfinityBelow", -kInfinity, 0}),
                         NamedAfterCase{});

TEST_F(CornersShader, ANaNCoordinateCachesNothingAndGivesZero)
{
  UseGrid(MakeFourCC("Opt1"));
  ValueInCell(88, 100, kIn);
  // A NaN in either coordinate writes no cell and reads no angle, so the answer is 0.
  EXPECT_EQ(ValueAt(kNaN, MiddleOf(100, 256)), 0.0f);
  EXPECT_EQ(ValueAt(MiddleOf(100, 256), kNaN), 0.0f);
  EXPECT_EQ(ValueInCell(88, 100, kIn), 0.0f) << "the cell keeps its normal";
  // The point at (100, 100) still finds kIn at (88, 100), so the NaN calls changed nothing.
  EXPECT_EQ(ValueInCell(100, 100), kOpposite);
}

TEST_F(CornersShader, LinesLeavingTheGridSkipTheCellsBeyondIt)
{
  // The grid keeps its content when N changes: under "Opt4" this is the
  // entry that cell (304, 0) would take in a 256-cell grid.
  UseGrid(MakeFourCC("Opt4"));
  resolution = 2048;
  // 38 × 2048 and 304 × 256 are both 77824, the entry this call caches into.
  ValueInCell(38, 0, kIn);
  // r 512 on 256 cells, step 102: from cell (0, 0) line 0 runs 100, 202,
  // 304, and the reduction looks at its first three samples.
  UseGrid(MakeFourCC("Opt1"), 200);
  resolution = 256;
  EXPECT_EQ(ValueInCell(0, 0), 0.0f) << "the cell beyond the edge was not read";
  ValueInCell(202, 0, kIn);
  EXPECT_EQ(ValueInCell(0, 0), kOpposite) << "the cells within it were";
}

TEST_F(CornersShader, WithoutSamplesTheValueIsTheFirstAngleAnEarlierPointLeft)
{
  UseGrid(MakeFourCC("Opt1"));
  ValueInCell(88, 100, kIn);
  EXPECT_EQ(ValueInCell(100, 100), kOpposite);
  // With radius 0 no line samples are taken, and the sample angles keep what the point at (100,
  // 100) stored, so its angle comes back for (50, 50) with no normal cached nearby.
  UseGrid(MakeFourCC("Opt1"), 0);
  EXPECT_EQ(ValueInCell(50, 50), kOpposite) << "no line samples: the first angle, read four times";
  UseGrid(MakeFourCC("Opt1"), -5);
  EXPECT_EQ(ValueInCell(50, 50), 0.0f) << "a negative radius computes nothing";
}

TEST_F(CornersShader, ComparesEveryBlockField)
{
  HostShaderObject& other = Create(BuiltInClass::Corners);
  using Parameters = TCornersParameters;
  // Both blocks start at their defaults, and each entry changes one field that the shader's
  // comparison must notice.
  ExpectEveryFieldCompared<Parameters>(corners, other,
                                       {
                                         {"fExtraValue", [](Parameters& p) { p.fExtraValue = 51; }},
                                         {"fModeCode", [](Parameters& p) { p.fModeCode = MakeFourCC("OUTS"); }},
                                         {"fGridSize", [](Parameters& p) { p.fGridSize = MakeFourCC("Opt1"); }},
                                       });
  // NaN compares unequal to itself, so two blocks with NaN samples differ even though their bytes
  // match.
  other.Parameters<Parameters>().fSamples = kNaN;
  Block().fSamples = kNaN;
  EXPECT_FALSE(corners.Shader().HasSameParameters(&other.Shader())) << "a NaN is unequal";
}
