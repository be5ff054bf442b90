/*
 * Finds where a straight CIELAB segment, from a colour towards a target, first crosses one of the
 * six faces of an RGB system's cube, each face taken as flat in XYZ and so curved in CIELAB.
 * FindGamutBoundary builds a query for each face and hands a root cell over (t, u, v) to
 * SearchCell. SearchCell splits the cell into eight with SplitCell, keeps the children that
 * CellMayHit finds overlapping, and recurses down to leaves, where SearchLeaf intersects the
 * segment with two triangles through IntersectTriangle. The shared state's fSearchHit is the stop
 * signal: once a leaf sets it, every pending call returns. Cells carry their computed CIELAB
 * values down, so children reuse the ones they share.
 */
#include "fresnel/GamutBoundarySearch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "fresnel/ColorConversions.h"

namespace {

// The corners of the RGB cube.
enum ECubeCorner : std::size_t { kBlack, kRed, kGreen, kBlue, kCyan, kMagenta, kYellow, kCornerCount };

// Their linear RGB, in the same order.
constexpr std::array<TMCColorRGB, kCornerCount> kCornerRGB{{
    {0, 0, 0},
    {1, 0, 0},
    {0, 1, 0},
    {0, 0, 1},
    {0, 1, 1},
    {1, 0, 1},
    {1, 1, 0},
}};

// A face as point(u, v) = origin + u (cornerU - origin) + v (cornerV - origin).
struct TCubeFace
{
  // Indices into kCornerRGB and into the array CubeCorners returns; both are in ECubeCorner order.
  ECubeCorner fOrigin;
  ECubeCorner fCornerU;
  ECubeCorner fCornerV;
};

constexpr int32 kFaceCount = 6;

// Listed in face order 1 to 6, so face n sits at index n - 1. Face 1, for instance, runs from
// black towards red along u and towards blue along v, giving RGB (u, 0, v).
constexpr std::array<TCubeFace, kFaceCount> kCubeFaces{{
    {kBlack, kRed, kBlue},
    {kBlack, kBlue, kGreen},
    {kGreen, kCyan, kYellow},
    {kBlack, kGreen, kRed},
    {kRed, kYellow, kMagenta},
    {kBlue, kMagenta, kCyan},
}};

// Returned only by FindGamutBoundary, and only when no face set fSearchHit.
constexpr TGamutHit kNoCrossing{1, 0, 0, 1, {0, 0, 0}};

// The octree's children in the order they are searched: the upper half of t,
// nearer the target, first, so that a face's crossing nearest the target is
// found first.
constexpr std::array<std::size_t, 8> kSearchOrder{4, 6, 5, 7, 0, 1, 2, 3};

real32 Along(real32 from, real32 to, real32 fraction)
{
  return from + fraction * (to - from);
}

real32 OnFace(real32 origin, real32 cornerU, real32 cornerV, real32 u, real32 v)
{
  return origin + u * (cornerU - origin) + v * (cornerV - origin);
}

// A secondary colour: the sum of two primaries over black.
TColorXYZ Secondary(TColorXYZ first, TColorXYZ second, TColorXYZ black)
{
  // Black is subtracted once so that a nonzero black is not counted twice: with black B, red R and
  // green G, yellow is R + G - B.
  return {first.X + second.X - black.X, first.Y + second.Y - black.Y, first.Z + second.Z - black.Z};
}

// The cube's corners in XYZ.
std::array<TColorXYZ, kCornerCount> CubeCorners(const TColorSystem& system)
{
  const TColorXYZ black = xyYToXYZ(system.fBlack);
  const TColorXYZ red = xyYToXYZ(system.fRed);
  const TColorXYZ green = xyYToXYZ(system.fGreen);
  const TColorXYZ blue = xyYToXYZ(system.fBlue);
  // The secondaries come from the converted primaries, and the list follows ECubeCorner order.
  return {black, red, green, blue, Secondary(green, blue, black), Secondary(red, blue, black),
          Secondary(red, green, black)};
}

bool IsFace(int32 face)
{
  // Faces are numbered from 1, as the answer's fFace gives them.
  return face >= 1 && face <= kFaceCount;
}

const TCubeFace& Face(int32 face)
{
  // Callers must check IsFace first, because face 0 or 7 would index outside kCubeFaces.
  return kCubeFaces[static_cast<std::size_t>(face - 1)];
}

TColorXYZ PointOnFace(const TGamutQuery& query, real32 u, real32 v)
{
  // Uses the query's XYZ corners, which FindGamutBoundary loads for the face being searched. It
  // has the same form as FaceRGB, so a given (u, v) maps to the matching RGB.
  const TColorXYZ& o = query.fOrigin;
  const TColorXYZ& cu = query.fCornerU;
  const TColorXYZ& cv = query.fCornerV;
  return {OnFace(o.X, cu.X, cv.X, u, v), OnFace(o.Y, cu.Y, cv.Y, u, v), OnFace(o.Z, cu.Z, cv.Z, u, v)};
}

// Cell values ---------------------------------------------------------------

// The segment's CIELAB at the cell's t0 (end 0) or t1 (end 1).
TColorLab SegmentEnd(const TGamutCell& cell, std::size_t end)
{
  // Index kL0 + end picks L at t0 for end 0 and L at t1 for end 1; a and b follow the same layout.
  return {cell.fSegment[TGamutCell::kL0 + end], cell.fSegment[TGamutCell::kA0 + end],
          cell.fSegment[TGamutCell::kB0 + end]};
}

void FillSegment(TGamutCell& cell, const TGamutQuery& query)
{
  // Recomputed on every call: the query carries the colour as XYZ.
  const TColorLab start = XYZToLab(query.fPoint, query.fWhiteXYZ);
  const TColorLab& target = query.fTarget;
  // Only values still marked not computed are filled, so values a child inherited through
  // SplitCell are kept.
  const auto fill = [&cell](std::size_t value, real32 from, real32 to, real32 t) {
    if (cell.fSegment[value] == TGamutCell::kNotComputed)
      cell.fSegment[value] = Along(from, to, t);
  };
  const std::array<real32, 2> ends{cell.fT0, cell.fT1};
  for (std::size_t end = 0; end < ends.size(); ++end) {
    // Each end is start + t (target - start): at t = 0.25, with start L 80 and target L 40, L is
    // 70.
    fill(TGamutCell::kL0 + end, start.L, target.L, ends[end]);
    fill(TGamutCell::kA0 + end, start.a, target.a, ends[end]);
    fill(TGamutCell::kB0 + end, start.b, target.b, ends[end]);
  }
}

bool IsComputed(const TColorLab& value)
{
  // A corner counts as computed only when all three of its components are.
  return value.L != TGamutCell::kNotComputed && value.a != TGamutCell::kNotComputed &&
         value.b != TGamutCell::kNotComputed;
}

void FillCorners(TGamutCell& cell, const TGamutQuery& query)
{
  for (std::size_t corner = 0; corner < cell.fCorners.size(); ++corner) {
    if (IsComputed(cell.fCorners[corner]))
      continue;
    // Corner index bit 1 picks u1 and bit 0 picks v1, so corner 2 is (u1, v0). SplitCell numbers
    // the corner a child shares the same way.
    const real32 u = (corner & 2) != 0 ? cell.fU1 : cell.fU0;
    const real32 v = (corner & 1) != 0 ? cell.fV1 : cell.fV0;
    cell.fCorners[corner] = XYZToLab(PointOnFace(query, u, v), query.fWhiteXYZ);
  }
}

struct TLabBox
{
  TColorLab fMin;
  TColorLab fMax;
};

template <typename Points>
TLabBox BoxAround(const Points& points)
{
  // Starting from the first point rather than from infinities keeps the box tight; the points must
  // not be empty.
  TLabBox box{*std::begin(points), *std::begin(points)};
  for (const TColorLab& point : points) {
    box.fMin = {std::min(box.fMin.L, point.L), std::min(box.fMin.a, point.a), std::min(box.fMin.b, point.b)};
    box.fMax = {std::max(box.fMax.L, point.L), std::max(box.fMax.a, point.a), std::max(box.fMax.b, point.b)};
  }
  return box;
}

bool Overlap(real32 min1, real32 max1, real32 min2, real32 max2)
{
  // The intervals are closed, so boxes that only touch still overlap and a crossing on a cell's
  // edge is not pruned.
  return min1 <= max2 && min2 <= max1;
}

bool BoxesOverlap(const TLabBox& first, const TLabBox& second)
{
  return Overlap(first.fMin.L, first.fMax.L, second.fMin.L, second.fMax.L) &&
         Overlap(first.fMin.a, first.fMax.a, second.fMin.a, second.fMax.a) &&
         Overlap(first.fMin.b, first.fMax.b, second.fMin.b, second.fMax.b);
}

// Leaf test -----------------------------------------------------------------

TColorLab Difference(const TColorLab& first, const TColorLab& second)
{
  return {first.L - second.L, first.a - second.a, first.b - second.b};
}

// The determinant of the 3x3 matrix with these columns, in real32.
real32 Determinant(const TColorLab& c0, const TColorLab& c1, const TColorLab& c2)
{
  // Expands along the L row: each term is one column's L times the 2x2 minor of a and b from the
  // other two columns.
  return c0.L * (c1.a * c2.b - c2.a * c1.b) - c1.L * (c0.a * c2.b - c2.a * c0.b) +
         c2.L * (c0.a * c1.b - c1.a * c0.b);
}

// The tests are made in double, so that beta + gamma = 1 is not rounded.
bool IsHit(const std::optional<TFacetCrossing>& crossing)
{
  if (!crossing)
    return false;
  const real64 s = crossing->fS;
  const real64 beta = crossing->fBeta;
  const real64 gamma = crossing->fGamma;
  return s >= 0 && s <= 1 && beta >= 0 && gamma >= 0 && beta + gamma <= 1;
}

bool IsWithinUnitRange(real64 value)
{
  return value >= 0 && value <= 1;
}

// s, beta and gamma each within [0, 1]: the segment meets the facet's plane
// beyond its diagonal, where the other facet should have taken it but for
// the fold between the two.
bool IsNearMiss(const std::optional<TFacetCrossing>& crossing)
{
  return crossing && IsWithinUnitRange(crossing->fS) && IsWithinUnitRange(crossing->fBeta) &&
         IsWithinUnitRange(crossing->fGamma);
}

real64 DistanceFromCorner(const TFacetCrossing& crossing)
{
  // Sum of the barycentric distances from the facet's own corner c0. A near miss beyond the
  // diagonal has beta + gamma just above 1.
  return std::abs(static_cast<real64>(crossing.fBeta)) + std::abs(static_cast<real64>(crossing.fGamma));
}

enum class EFacet { kNone, kFirst, kSecond };

EFacet ChooseFacet(const std::optional<TFacetCrossing>& first, const std::optional<TFacetCrossing>& second)
{
  if (IsHit(first))
    return EFacet::kFirst;
  if (IsHit(second))
    return EFacet::kSecond;
  // Neither facet is hit, and without a near miss on either side the leaf counts as missed.
  if (!IsNearMiss(first) && !IsNearMiss(second))
    return EFacet::kNone;
  // A facet without a crossing cannot be taken; between two, the one whose
  // crossing lies nearer its own corner wins, the first on a tie.
  if (!first)
    return EFacet::kSecond;
  if (!second)
    return EFacet::kFirst;
  // For example, if beta + gamma is 1.02 on the first facet and 1.05 on the second, the first is
  // taken.
  return DistanceFromCorner(*first) > DistanceFromCorner(*second) ? EFacet::kSecond : EFacet::kFirst;
}

// Facet 1 is the triangle (u0, v0), (u1, v0), (u0, v1); facet 2 the
// triangle (u1, v1), (u0, v1), (u1, v0).
TGamutHit SearchLeaf(TColorSearchState& state, const TGamutCell& cell)
{
  const TColorLab p1 = SegmentEnd(cell, 0);
  const TColorLab p2 = SegmentEnd(cell, 1);
  const auto& corners = cell.fCorners;
  const std::optional<TFacetCrossing> first =
      IntersectTriangle(p1, p2, corners[TGamutCell::kU0V0], corners[TGamutCell::kU1V0], corners[TGamutCell::kU0V1]);
  const std::optional<TFacetCrossing> second =
      IntersectTriangle(p1, p2, corners[TGamutCell::kU1V1], corners[TGamutCell::kU0V1], corners[TGamutCell::kU1V0]);

  // A missing leaf returns this default hit with only its face set.
  TGamutHit hit;
  hit.fFace = cell.fFace;
  const EFacet facet = ChooseFacet(first, second);
  if (facet == EFacet::kNone)
    return hit;

  const TFacetCrossing& crossing = facet == EFacet::kFirst ? *first : *second;
  const bool fromLower = facet == EFacet::kFirst;
  // s runs along the cell's own t range: s = 0.5 in a cell from 0.5 to 0.75 gives t = 0.625.
  hit.fT = Along(cell.fT0, cell.fT1, crossing.fS);
  // Facet 2 starts at (u1, v1), with beta running towards u0 and gamma towards v0, so its
  // fractions are laid from the upper ends: beta 0.25 in a u range from 0.5 to 0.75 gives u =
  // 0.6875.
  hit.fU = fromLower ? Along(cell.fU0, cell.fU1, crossing.fBeta) : Along(cell.fU1, cell.fU0, crossing.fBeta);
  hit.fV = fromLower ? Along(cell.fV0, cell.fV1, crossing.fGamma) : Along(cell.fV1, cell.fV0, crossing.fGamma);
  hit.fLab = crossing.fPoint;
  // Setting the flag here is what stops the rest of the search, across all pending SearchCell
  // calls.
  state.fSearchHit = true;
  return hit;
}

} // namespace

TMCColorRGB FaceRGB(int32 face, real32 u, real32 v)
{
  // Faces outside 1..6 give a default-constructed colour.
  if (!IsFace(face))
    return {};
  const TCubeFace& corners = Face(face);
  const TMCColorRGB& o = kCornerRGB[corners.fOrigin];
  const TMCColorRGB& cu = kCornerRGB[corners.fCornerU];
  const TMCColorRGB& cv = kCornerRGB[corners.fCornerV];
  return {OnFace(o.R, cu.R, cv.R, u, v), OnFace(o.G, cu.G, cv.G, u, v), OnFace(o.B, cu.B, cv.B, u, v)};
}

TMCColorRGB FaceRGB(const TGamutHit& hit)
{
  return FaceRGB(hit.fFace, hit.fU, hit.fV);
}

TGamutHit FindGamutBoundary(TColorSearchState& state, TColorSystem system, TColorXYZ point, real32 factor,
                            real32 a, real32 b, int32 depth)
{
  const std::array<TColorXYZ, kCornerCount> corners = CubeCorners(system);
  const TColorXYZ white = xyYToXYZ(system.fWhite);
  // The point's CIELAB is taken relative to the system's white, the same white that the face
  // corners are later converted with.
  const TColorLab lab = XYZToLab(point, white);

  TGamutQuery query;
  query.fPoint = point;
  // Only the lightness is scaled; the target takes a and b as given.
  query.fTarget = {factor * lab.L, a, b};
  query.fWhiteXYZ = white;

  // Capping at kDeepestGamutSearch bounds the recursion to at most 24 levels of eightfold splits.
  const int32 searchDepth = std::min(depth, kDeepestGamutSearch);
  TGamutCell root;
  // Only the upper ends are set; the lower ends keep the cell's initial values.
  root.fT1 = 1;
  root.fU1 = 1;
  root.fV1 = 1;
  // An fDepth equal to searchDepth marks this cell as the root, which SplitCell clears before
  // splitting.
  root.fDepth = searchDepth;

  TGamutHit hit;
  for (int32 face = 1; face <= kFaceCount; ++face) {
    if (face == kBlueZeroFace && state.fIlluminantSearch)
      continue;
    // The XYZ corners are reloaded for every face, because PointOnFace reads them from the query.
    query.fOrigin = corners[Face(face).fOrigin];
    query.fCornerU = corners[Face(face).fCornerU];
    query.fCornerV = corners[Face(face).fCornerV];
    root.fFace = face;
    // root is passed by value and reused for each face with only its face changed; SplitCell
    // clears its CIELAB values, so values from an earlier face are not reused.
    hit = SearchCell(state, root, query, searchDepth);
    if (state.fSearchHit) {
      hit.fFace = face;
      break;
    }
  }
  return state.fSearchHit ? hit : kNoCrossing;
}

TGamutHit SearchCell(TColorSearchState& state, TGamutCell cell, TGamutQuery query, int32 depth)
{
  TGamutHit hit;
  // A crossing was already found elsewhere, so this returns a default hit at once.
  if (state.fSearchHit)
    return hit;
  // Depth counts down from the root, and at 0 the cell is tested directly without being split.
  if (cell.fDepth <= 0)
    return SearchLeaf(state, cell);

  // Passing the root depth through lets SplitCell recognise the root.
  const std::array<TGamutCell, 8> children = SplitCell(cell, static_cast<real32>(depth));
  for (const std::size_t child : kSearchOrder) {
    if (state.fSearchHit)
      break;
    // The candidate carries the CIELAB values CellMayHit computed, so the recursion reuses them
    // rather than starting from the bare child.
    const TGamutCell candidate = CellMayHit(children[child], query);
    if (candidate.fMayHit)
      hit = SearchCell(state, candidate, query, depth);
  }
  return hit;
}

TGamutCell CellMayHit(TGamutCell cell, TGamutQuery query)
{
  cell.fMayHit = false;
  FillSegment(cell, query);
  FillCorners(cell, query);
  // The segment's box spans only its two ends, because the segment is straight in CIELAB; the
  // face's box spans the cell's corners.
  const TLabBox segment = BoxAround(std::array{SegmentEnd(cell, 0), SegmentEnd(cell, 1)});
  cell.fMayHit = BoxesOverlap(segment, BoxAround(cell.fCorners));
  return cell;
}

std::array<TGamutCell, 8> SplitCell(TGamutCell cell, real32 depth)
{
  constexpr TColorLab kCornerNotComputed{TGamutCell::kNotComputed, TGamutCell::kNotComputed,
                                         TGamutCell::kNotComputed};
  // Only the root is cleared, so values from an earlier face or query are not reused. Deeper cells
  // hold values their parent passed down.
  if (static_cast<real32>(cell.fDepth) == depth) {
    cell.fSegment.fill(TGamutCell::kNotComputed);
    cell.fCorners.fill(kCornerNotComputed);
  }

  const real32 tm = (cell.fT0 + cell.fT1) / 2;
  const real32 um = (cell.fU0 + cell.fU1) / 2;
  const real32 vm = (cell.fV0 + cell.fV1) / 2;
  std::array<TGamutCell, 8> children;
  for (std::size_t index = 0; index < children.size(); ++index) {
    // Bit 2 of the index picks the upper t half; bits 1 and 0 pick the upper u and v halves.
    const std::size_t upperT = (index >> 2) & 1;
    const std::size_t corner = index & 3; // the corner it shares, by its own index
    TGamutCell& child = children[index];
    child.fT0 = upperT != 0 ? tm : cell.fT0;
    child.fT1 = upperT != 0 ? cell.fT1 : tm;
    child.fU0 = (corner & 2) != 0 ? um : cell.fU0;
    child.fU1 = (corner & 2) != 0 ? cell.fU1 : um;
    child.fV0 = (corner & 1) != 0 ? vm : cell.fV0;
    child.fV1 = (corner & 1) != 0 ? cell.fV1 : vm;

    child.fSegment.fill(TGamutCell::kNotComputed);
    // A lower-t child shares t0 with the cell and keeps end 0, while an upper-t child shares t1
    // and keeps end 1. The midpoint values are left to FillSegment.
    for (const std::size_t value : {TGamutCell::kL0, TGamutCell::kA0, TGamutCell::kB0})
      child.fSegment[value + upperT] = cell.fSegment[value + upperT];
    child.fCorners.fill(kCornerNotComputed);
    // The child index & 3 is its corner in FillCorners' numbering. Child 6 takes (u1, v0): its u
    // range ends at the cell's u1 and its v range starts at the cell's v0.
    child.fCorners[corner] = cell.fCorners[corner];

    // A cell without levels left (only ever split when called directly)
    // splits into leaves.
    child.fDepth = cell.fDepth > 0 ? cell.fDepth - 1 : 0;
    child.fFace = cell.fFace;
  }
  return children;
}

std::optional<TFacetCrossing> IntersectTriangle(TColorLab p1, TColorLab p2, TColorLab c0, TColorLab c1,
                                                TColorLab c2)
{
  // s (p1 - p2) + beta (c1 - c0) + gamma (c2 - c0) = p1 - c0.
  const TColorLab backwards = Difference(p1, p2);
  const TColorLab edge1 = Difference(c1, c0);
  const TColorLab edge2 = Difference(c2, c0);
  const TColorLab offset = Difference(p1, c0);
  const real32 determinant = Determinant(backwards, edge1, edge2);
  // Exactly zero only when the three columns are linearly dependent; no tolerance is applied.
  if (determinant == 0)
    return std::nullopt;

  TFacetCrossing crossing;
  // Cramer's rule: each unknown's determinant replaces that unknown's column with offset.
  crossing.fS = Determinant(offset, edge1, edge2) / determinant;
  crossing.fBeta = Determinant(backwards, offset, edge2) / determinant;
  crossing.fGamma = Determinant(backwards, edge1, offset) / determinant;
  // The point is interpolated on the segment rather than on the triangle, so it lies on p1 to p2
  // at s.
  crossing.fPoint = {Along(p1.L, p2.L, crossing.fS), Along(p1.a, p2.a, crossing.fS), Along(p1.b, p2.b, crossing.fS)};
  return crossing;
}
