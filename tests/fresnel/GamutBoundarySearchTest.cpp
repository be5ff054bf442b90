#include "fresnel/GamutBoundarySearch.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "fresnel/ColorConversions.h"

namespace {

const TColorSystem kSRGB = TColorSystem::kSRGB;
const TColorXYZ kWhite = xyYToXYZ(kSRGB.fWhite);

constexpr int32 kDepth = 7;
constexpr real32 kLeafSize = 1.0f / 128.0f; // of t, u and v at depth 7
constexpr TGamutHit kFallback{1, 0, 0, 1, {0, 0, 0}};

TColorXYZ XYZOf(TMCColorRGB rgb)
{
  return RGBToXYZ(kSRGB, kSRGB, rgb);
}

TColorLab LabOf(TMCColorRGB rgb)
{
  return XYZToLab(XYZOf(rgb), kWhite);
}

TMCColorRGB RGBOf(TColorLab lab)
{
  return XYZToRGB(kSRGB, kSRGB, XYZToxyY(LabToXYZ(lab, kWhite)));
}

TColorLab Along(TColorLab from, TColorLab to, real32 t)
{
  return {from.L + t * (to.L - from.L), from.a + t * (to.a - from.a), from.b + t * (to.b - from.b)};
}

// One search from a colour towards a target, both given as linear RGB.
struct TSearch
{
  TColorLab fStart;
  TColorLab fTarget;
  TGamutHit fHit;
  bool fSearchHit = false;

  TSearch(TMCColorRGB colour, TMCColorRGB target, bool illuminantSearch = false, int32 depth = kDepth)
      : fStart(LabOf(colour)), fTarget(LabOf(target))
  {
    TColorSearchState state;
    state.fIlluminantSearch = illuminantSearch;
    fHit = FindGamutBoundary(state, kSRGB, XYZOf(colour), fTarget.L / fStart.L, fTarget.a, fTarget.b, depth);
    fSearchHit = state.fSearchHit;
  }
};

// The largest extent, in any of L*, a*, b*, of the depth-7 leaf of the face
// that holds (u, v): how far the facets of a leaf may lie from the face.
real32 LeafExtent(const TGamutHit& hit)
{
  const auto lower = [](real32 x) { return std::clamp(std::floor(x / kLeafSize) * kLeafSize, 0.0f, 1 - kLeafSize); };
  const real32 u0 = lower(hit.fU);
  const real32 v0 = lower(hit.fV);
  const std::array corners{LabOf(FaceRGB(hit.fFace, u0, v0)), LabOf(FaceRGB(hit.fFace, u0, v0 + kLeafSize)),
                           LabOf(FaceRGB(hit.fFace, u0 + kLeafSize, v0)),
                           LabOf(FaceRGB(hit.fFace, u0 + kLeafSize, v0 + kLeafSize))};
  real32 extent = 0;
  for (real32 TColorLab::*component : {&TColorLab::L, &TColorLab::a, &TColorLab::b}) {
    const auto [least, most] = std::minmax_element(corners.begin(), corners.end(), [component](auto& x, auto& y) {
      return x.*component < y.*component;
    });
    extent = std::max(extent, (*most).*component - (*least).*component);
  }
  return extent;
}

// The hit checked against the colour science alone: its face RGB, converted
// back to CIELAB, lies within a leaf of the CIELAB it answered, and that
// CIELAB lies on the segment at its t.
void ExpectCrossingOnFaceAndSegment(const TSearch& search)
{
  const TGamutHit& hit = search.fHit;
  const real32 extent = LeafExtent(hit);
  const TColorLab onFace = LabOf(FaceRGB(hit));
  EXPECT_NEAR(onFace.L, hit.fLab.L, extent);
  EXPECT_NEAR(onFace.a, hit.fLab.a, extent);
  EXPECT_NEAR(onFace.b, hit.fLab.b, extent);

  // Rounding of the segment's ends across seven halvings of t.
  constexpr real32 kOnSegment = 1e-3f;
  const TColorLab onSegment = Along(search.fStart, search.fTarget, hit.fT);
  EXPECT_NEAR(onSegment.L, hit.fLab.L, kOnSegment);
  EXPECT_NEAR(onSegment.a, hit.fLab.a, kOnSegment);
  EXPECT_NEAR(onSegment.b, hit.fLab.b, kOnSegment);
}

// A leaf cell of face 3 with its segment ends and corners placed by hand.
TGamutCell Leaf(TColorLab p1, TColorLab p2, std::array<TColorLab, 4> corners)
{
  TGamutCell cell;
  cell.fT0 = 0.1f;
  cell.fT1 = 0.3f;
  cell.fU0 = 0.1f;
  cell.fU1 = 0.3f;
  cell.fV0 = 0.6f;
  cell.fV1 = 0.7f;
  cell.fSegment = {p1.L, p2.L, p1.a, p2.a, p1.b, p2.b};
  cell.fCorners = corners;
  cell.fFace = 3;
  return cell;
}

// A flat leaf in the plane L* = 0: (u0, v0) at a* = b* = 0, u along a*, v
// along b*.
constexpr std::array<TColorLab, 4> kFlatCorners{{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}}};

TGamutHit SearchLeaf(const TGamutCell& cell, TColorSearchState& state)
{
  return SearchCell(state, cell, {}, kDepth);
}

} // namespace

TEST(FaceRGB, GivesTheRGBEachFaceStandsFor)
{
  const real32 u = 0.25f;
  const real32 v = 0.75f;
  const TMCColorRGB expected[] = {{u, 0, v}, {0, v, u}, {v, 1, u}, {v, u, 0}, {1, u, v}, {u, v, 1}};
  for (int32 face = 1; face <= 6; ++face)
    EXPECT_EQ(FaceRGB(face, u, v), expected[face - 1]) << face;
  EXPECT_EQ(FaceRGB(TGamutHit{0.5f, u, v, 5, {}}), expected[4]);
  for (const int32 face : {0, 7, -1, INT_MAX})
    EXPECT_EQ(FaceRGB(face, u, v), TMCColorRGB{}) << face;
}

TEST(FindGamutBoundary, GivesTheFallbackWhenColourAndTargetLieInside)
{
  const TSearch search({0.5f, 0.4f, 0.3f}, {0.35f, 0.35f, 0.35f});
  EXPECT_FALSE(search.fSearchHit);
  EXPECT_EQ(search.fHit, kFallback);
}

TEST(FindGamutBoundary, FindsTheFaceTheColourLeavesThrough)
{
  const struct
  {
    TMCColorRGB fColour;
    int32 fFace = 0;
  } cases[] = {
      {{0.6f, -0.1f, 0.6f}, 1}, {{-0.2f, 0.5f, 0.5f}, 2}, {{0.5f, 1.2f, 0.5f}, 3},
      {{0.5f, 0.5f, -0.2f}, 4}, {{1.2f, 0.5f, 0.5f}, 5}, {{0.5f, 0.5f, 1.2f}, 6},
  };
  for (const auto& [colour, face] : cases) {
    SCOPED_TRACE(face);
    const TColorLab start = LabOf(colour);
    const TSearch search(colour, RGBOf({0.9f * start.L, 0, 0}));
    ASSERT_TRUE(search.fSearchHit);
    EXPECT_EQ(search.fHit.fFace, face);
    ExpectCrossingOnFaceAndSegment(search);
  }
}

TEST(FindGamutBoundary, FindsSpectralColoursOnTheFaceTheyAnswer)
{
  // Saturated colours around the hue circle, far outside, and a very dark one.
  for (const TMCColorRGB colour : {TMCColorRGB{1.4f, -0.3f, -0.1f}, TMCColorRGB{-0.4f, 1.1f, -0.2f},
                                   TMCColorRGB{-0.05f, -0.05f, 1.6f}, TMCColorRGB{0.01f, -0.004f, 0.02f}}) {
    SCOPED_TRACE(::testing::Message() << colour.R << ' ' << colour.G << ' ' << colour.B);
    const TColorLab start = LabOf(colour);
    const TSearch search(colour, RGBOf({0.9f * start.L, 0, 0}));
    ASSERT_TRUE(search.fSearchHit);
    ExpectCrossingOnFaceAndSegment(search);
  }
}

TEST(FindGamutBoundary, TakesTheFirstFaceInOrderEvenWhenALaterOneIsCrossedNearerTheTarget)
{
  // Through red = 0 (face 2) near the colour, then red = 1 (face 5) near the
  // target.
  const TSearch forwards({-0.2f, 0.5f, 0.5f}, {1.2f, 0.5f, 0.5f});
  ASSERT_TRUE(forwards.fSearchHit);
  EXPECT_EQ(forwards.fHit.fFace, 2);
  EXPECT_LT(forwards.fHit.fT, 0.5f);
  ExpectCrossingOnFaceAndSegment(forwards);

  const TSearch backwards({1.2f, 0.5f, 0.5f}, {-0.2f, 0.5f, 0.5f});
  ASSERT_TRUE(backwards.fSearchHit);
  EXPECT_EQ(backwards.fHit.fFace, 2);
  EXPECT_GT(backwards.fHit.fT, 0.5f);
  ExpectCrossingOnFaceAndSegment(backwards);
}

TEST(FindGamutBoundary, FindsTheCrossingOfAFaceNearestTheTarget)
{
  // The face red = 0 bulges in CIELAB: this segment, outside it at both
  // ends, enters the cube through it and leaves through it again.
  const TMCColorRGB colour{-0.05f, 0.8f, 0.05f};
  const TMCColorRGB target{-0.05f, 0.1f, 0.65f};
  const TSearch search(colour, target);

  // Where red changes sign along the segment, found by sampling and bisection.
  const auto red = [&](real32 t) { return RGBOf(Along(search.fStart, search.fTarget, t)).R; };
  std::vector<real32> crossings;
  constexpr int kSamples = 1000;
  for (int i = 0; i < kSamples; ++i) {
    real32 low = static_cast<real32>(i) / kSamples;
    real32 high = static_cast<real32>(i + 1) / kSamples;
    if ((red(low) < 0) == (red(high) < 0))
      continue;
    for (int step = 0; step < 30; ++step) {
      const real32 middle = (low + high) / 2;
      ((red(middle) < 0) == (red(low) < 0) ? low : high) = middle;
    }
    crossings.push_back(low);
  }
  ASSERT_EQ(crossings.size(), 2u);

  ASSERT_TRUE(search.fSearchHit);
  EXPECT_EQ(search.fHit.fFace, 2);
  EXPECT_NEAR(search.fHit.fT, crossings[1], kLeafSize);
  ExpectCrossingOnFaceAndSegment(search);
}

TEST(FindGamutBoundary, LeavesOutTheFaceBlueZeroWhileSearchingTheIlluminant)
{
  const TMCColorRGB colour{0.5f, 0.5f, -0.2f};
  const TMCColorRGB grey{0.4f, 0.4f, 0.4f};

  const TSearch search(colour, grey);
  ASSERT_TRUE(search.fSearchHit);
  EXPECT_EQ(search.fHit.fFace, 4);

  const TSearch illuminant(colour, grey, true);
  EXPECT_FALSE(illuminant.fSearchHit);
  EXPECT_EQ(illuminant.fHit, kFallback);

  // Any other face is still searched.
  const TSearch throughRed({-0.2f, 0.5f, 0.5f}, grey, true);
  ASSERT_TRUE(throughRed.fSearchHit);
  EXPECT_EQ(throughRed.fHit.fFace, 2);
}

TEST(FindGamutBoundary, AnswersZerosOnFaceOneWhenAHitIsAlreadyRecorded)
{
  TColorSearchState state;
  state.fSearchHit = true;
  const TGamutHit hit = FindGamutBoundary(state, kSRGB, XYZOf({-0.2f, 0.5f, 0.5f}), 0.9f, 0, 0, kDepth);
  EXPECT_EQ(hit, (TGamutHit{0, 0, 0, 1, {0, 0, 0}}));
  EXPECT_TRUE(state.fSearchHit);
}

TEST(FindGamutBoundary, FindsNothingBelowDepthOne)
{
  // A root that is a leaf is never split, so its values are never computed.
  for (const int32 depth : {0, -1, -7, INT_MIN}) {
    const TSearch search({-0.2f, 0.5f, 0.5f}, {0.4f, 0.4f, 0.4f}, false, depth);
    EXPECT_FALSE(search.fSearchHit) << depth;
    EXPECT_EQ(search.fHit, kFallback) << depth;
  }
}

TEST(FindGamutBoundary, SearchesNoDeeperThanRealHalvesReach)
{
  const TSearch deepest({-0.2f, 0.5f, 0.5f}, {0.4f, 0.4f, 0.4f}, false, kDeepestGamutSearch);
  ASSERT_TRUE(deepest.fSearchHit);
  const TSearch beyond({-0.2f, 0.5f, 0.5f}, {0.4f, 0.4f, 0.4f}, false, INT_MAX);
  EXPECT_TRUE(beyond.fSearchHit);
  EXPECT_EQ(beyond.fHit, deepest.fHit);
}

TEST(SearchCell, CountsACrossingOnTheSharedEdgeAsAHitOfTheFirstFacet)
{
  // The segment meets the plane at a* = 0.25, b* = 0.75, where beta + gamma
  // is exactly 1 for either facet.
  TGamutCell cell = Leaf({1, 0.25f, 0.75f}, {-1, 0.25f, 0.75f}, kFlatCorners);
  cell.fU0 = 0.11f;
  cell.fU1 = 0.37f;
  TColorSearchState state;
  const TGamutHit hit = SearchLeaf(cell, state);
  ASSERT_TRUE(state.fSearchHit);

  // From (u0, v0) the first facet has beta 0.25 and gamma 0.75; from (u1, v1)
  // the second has 0.75 and 0.25. The two round apart in real32.
  const real32 firstU = cell.fU0 + 0.25f * (cell.fU1 - cell.fU0);
  const real32 secondU = cell.fU1 + 0.75f * (cell.fU0 - cell.fU1);
  ASSERT_NE(firstU, secondU);
  EXPECT_EQ(hit.fU, firstU);
  EXPECT_EQ(hit.fV, cell.fV0 + 0.75f * (cell.fV1 - cell.fV0));
  EXPECT_EQ(hit.fT, cell.fT0 + 0.5f * (cell.fT1 - cell.fT0));
  EXPECT_EQ(hit.fFace, 3);
  EXPECT_EQ(hit.fLab, (TColorLab{0, 0.25f, 0.75f}));
}

TEST(SearchCell, TakesTheSecondFacetForACrossingWithinIt)
{
  const TGamutCell cell = Leaf({1, 0.5f, 0.75f}, {-1, 0.5f, 0.75f}, kFlatCorners);
  TColorSearchState state;
  const TGamutHit hit = SearchLeaf(cell, state);
  ASSERT_TRUE(state.fSearchHit);
  EXPECT_EQ(hit.fU, cell.fU1 + 0.5f * (cell.fU0 - cell.fU1));
  EXPECT_EQ(hit.fV, cell.fV1 + 0.25f * (cell.fV0 - cell.fV1));
}

TEST(SearchCell, TakesACrossingThroughTheFoldBetweenTheFacets)
{
  // The second facet's corner (u1, v1) is lifted, so the quad folds along
  // its diagonal. A segment close under the fold meets the first facet's
  // plane beyond the diagonal (beta + gamma > 1) and the second facet's plane
  // outside it: no facet is hit, but the first lies within [0, 1] and wins.
  const std::array<TColorLab, 4> folded{{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 1, 1}}};
  const TGamutCell cell = Leaf({0.5f, 0.55f, 0.55f}, {-0.5f, 0.55f, 0.55f}, folded);
  const std::optional<TFacetCrossing> first =
      IntersectTriangle({0.5f, 0.55f, 0.55f}, {-0.5f, 0.55f, 0.55f}, folded[0], folded[2], folded[1]);
  ASSERT_TRUE(first);
  ASSERT_GT(first->fBeta + first->fGamma, 1.0f);

  TColorSearchState state;
  const TGamutHit hit = SearchLeaf(cell, state);
  ASSERT_TRUE(state.fSearchHit);
  EXPECT_EQ(hit.fU, cell.fU0 + first->fBeta * (cell.fU1 - cell.fU0));
  EXPECT_EQ(hit.fV, cell.fV0 + first->fGamma * (cell.fV1 - cell.fV0));
}

TEST(SearchCell, TakesTheSecondFacetWhenTheFirstHasNoCrossing)
{
  // (u0, v0) coincides with (u1, v0): the first facet is a line, and the
  // segment meets the second facet's plane just beyond its diagonal.
  const std::array<TColorLab, 4> collapsed{{{0, 1, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}}};
  const TGamutCell cell = Leaf({1, 0.45f, 0.45f}, {-1, 0.45f, 0.45f}, collapsed);
  TColorSearchState state;
  const TGamutHit hit = SearchLeaf(cell, state);
  ASSERT_TRUE(state.fSearchHit);
  EXPECT_TRUE(std::isfinite(hit.fU) && std::isfinite(hit.fV) && std::isfinite(hit.fT));
  EXPECT_EQ(hit.fLab, (TColorLab{0, 0.45f, 0.45f}));
}

TEST(SearchCell, MissesAndAnswersTheCellsFaceWhenNeitherFacetIsNear)
{
  const TGamutCell parallel = Leaf({1, 0.2f, 0.2f}, {1, 0.8f, 0.8f}, kFlatCorners);
  const TGamutCell outside = Leaf({1, 2.0f, 0.2f}, {-1, 2.0f, 0.2f}, kFlatCorners);
  const TGamutCell tooShort = Leaf({2, 0.2f, 0.2f}, {1, 0.2f, 0.2f}, kFlatCorners);
  for (const TGamutCell& cell : {parallel, outside, tooShort}) {
    TColorSearchState state;
    EXPECT_EQ(SearchLeaf(cell, state), (TGamutHit{0, 0, 0, 3, {0, 0, 0}}));
    EXPECT_FALSE(state.fSearchHit);
  }
}

TEST(IntersectTriangle, SolvesForTheSegmentAndTriangleParameters)
{
  const std::optional<TFacetCrossing> crossing =
      IntersectTriangle({2, 0.25f, 0.5f}, {-2, 0.25f, 0.5f}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(crossing);
  EXPECT_EQ(crossing->fS, 0.5f);
  EXPECT_EQ(crossing->fBeta, 0.25f);
  EXPECT_EQ(crossing->fGamma, 0.5f);
  EXPECT_EQ(crossing->fPoint, (TColorLab{0, 0.25f, 0.5f}));
}

TEST(IntersectTriangle, HasNoCrossingForAParallelSegmentOrADegenerateTriangle)
{
  EXPECT_FALSE(IntersectTriangle({1, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}));
  EXPECT_FALSE(IntersectTriangle({1, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 2, 0}));
  EXPECT_FALSE(IntersectTriangle({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}));
}

TEST(SplitCell, HalvesTheCellAndKeepsWhatEachChildShares)
{
  TGamutCell cell = Leaf({1, 2, 3}, {4, 5, 6}, {{{11, 12, 13}, {21, 22, 23}, {31, 32, 33}, {41, 42, 43}}});
  cell.fDepth = 3;
  cell.fMayHit = true;
  const std::array<TGamutCell, 8> children = SplitCell(cell, 7.0f);

  constexpr real32 n = TGamutCell::kNotComputed;
  constexpr TColorLab none{n, n, n};
  for (std::size_t index = 0; index < children.size(); ++index) {
    SCOPED_TRACE(index);
    const TGamutCell& child = children[index];
    const bool upperT = (index & 4) != 0;
    const bool upperU = (index & 2) != 0;
    const bool upperV = (index & 1) != 0;
    EXPECT_FALSE(child.fMayHit);
    EXPECT_EQ(child.fT0, upperT ? 0.2f : 0.1f);
    EXPECT_EQ(child.fT1, upperT ? 0.3f : 0.2f);
    EXPECT_EQ(child.fU0, upperU ? 0.2f : 0.1f);
    EXPECT_EQ(child.fU1, upperU ? 0.3f : 0.2f);
    EXPECT_EQ(child.fV0, upperV ? 0.65f : 0.6f);
    EXPECT_EQ(child.fV1, upperV ? 0.7f : 0.65f);
    EXPECT_EQ(child.fSegment, upperT ? (std::array<real32, 6>{n, 4, n, 5, n, 6})
                                     : (std::array<real32, 6>{1, n, 2, n, 3, n}));
    std::array<TColorLab, 4> corners{none, none, none, none};
    corners[index & 3] = cell.fCorners[index & 3];
    EXPECT_EQ(child.fCorners, corners);
    EXPECT_EQ(child.fDepth, 2);
    EXPECT_EQ(child.fFace, 3);
  }
}

TEST(SplitCell, MarksAllOfTheRootsValuesNotComputed)
{
  TGamutCell root = Leaf({1, 2, 3}, {4, 5, 6}, {{{11, 12, 13}, {21, 22, 23}, {31, 32, 33}, {41, 42, 43}}});
  root.fDepth = 7;
  constexpr real32 n = TGamutCell::kNotComputed;
  for (const TGamutCell& child : SplitCell(root, 7.0f)) {
    EXPECT_EQ(child.fSegment, (std::array<real32, 6>{n, n, n, n, n, n}));
    for (const TColorLab& corner : child.fCorners)
      EXPECT_EQ(corner, (TColorLab{n, n, n}));
    EXPECT_EQ(child.fDepth, 6);
  }
}

TEST(CellMayHit, ComputesOnlyTheMissingValues)
{
  constexpr real32 n = TGamutCell::kNotComputed;
  TGamutQuery query;
  query.fPoint = XYZOf({0.2f, 0.4f, 0.6f});
  query.fTarget = {30, 4, -8};
  query.fOrigin = XYZOf({0, 0, 0});
  query.fCornerU = XYZOf({1, 0, 0});
  query.fCornerV = XYZOf({0, 0, 1});
  query.fWhiteXYZ = kWhite;

  TGamutCell cell = Leaf({1, 2, 3}, {4, 5, 6}, {{{11, 12, 13}, {21, 22, 23}, {31, 32, 33}, {41, 42, 43}}});
  cell.fSegment[TGamutCell::kA1] = n;
  cell.fCorners[TGamutCell::kU1V0].b = n;
  const TGamutCell filled = CellMayHit(cell, query);

  const TColorLab start = XYZToLab(query.fPoint, kWhite);
  EXPECT_EQ(filled.fSegment, (std::array<real32, 6>{1, 4, 2, start.a + 0.3f * (query.fTarget.a - start.a), 3, 6}));
  EXPECT_EQ(filled.fCorners[TGamutCell::kU0V0], (TColorLab{11, 12, 13}));
  EXPECT_EQ(filled.fCorners[TGamutCell::kU1V1], (TColorLab{41, 42, 43}));
  // The corner at (u1, v0) = (0.3, 0.6) is recomputed in full: (R, G, B) = (0.3, 0, 0.6).
  const TColorLab corner = filled.fCorners[TGamutCell::kU1V0];
  const TColorLab expected = LabOf({0.3f, 0, 0.6f});
  EXPECT_NEAR(corner.L, expected.L, 1e-3f);
  EXPECT_NEAR(corner.a, expected.a, 1e-3f);
  EXPECT_NEAR(corner.b, expected.b, 1e-3f);
}

TEST(CellMayHit, TestsTheBoxesAsClosedIntervals)
{
  // Values that are present are kept, so the boxes can be placed exactly:
  // the segment spans L* 10..20, a* and b* 0..1.
  const auto cellWithCornerL = [](real32 lightness) {
    const TColorLab corner{lightness, 0.5f, 0.5f};
    return Leaf({10, 0, 0}, {20, 1, 1}, {corner, corner, corner, corner});
  };
  EXPECT_TRUE(CellMayHit(cellWithCornerL(20.0f), {}).fMayHit);
  EXPECT_TRUE(CellMayHit(cellWithCornerL(10.0f), {}).fMayHit);
  EXPECT_FALSE(CellMayHit(cellWithCornerL(std::nextafter(20.0f, 21.0f)), {}).fMayHit);
  EXPECT_FALSE(CellMayHit(cellWithCornerL(std::nextafter(10.0f, 9.0f)), {}).fMayHit);
}
