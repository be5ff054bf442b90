#pragma once

#include <array>
#include <optional>

#include "fresnel/TColorLab.h"
#include "fresnel/TColorSearchState.h"
#include "fresnel/TColorSystem.h"
#include "fresnel/TColorXYZ.h"
#include "fresnel/TGamutCell.h"
#include "fresnel/TGamutHit.h"
#include "fresnel/TGamutQuery.h"
#include "platform/kit/TMCColorRGB.h"

// Brings a colour into the gamut of an RGB colour system along a segment in
// CIELAB: from the colour's own CIELAB to a target at a fraction of its
// lightness. The faces of the RGB cube are curved in CIELAB, so the search
// subdivides (t along the segment, u and v on a face) as an octree, prunes
// cells whose CIELAB boxes cannot meet, and intersects the segment with two
// triangles in each leaf.
//
// The faces, numbered as the answer gives them, with the RGB that a position
// (u, v) on each stands for:
//   1 (u, 0, v)   2 (0, v, u)   3 (v, 1, u)   4 (v, u, 0)   5 (1, u, v)   6 (u, v, 1)

// The face with blue = 0, which the search of the illuminant's colour leaves out.
inline constexpr int32 kBlueZeroFace = 4;

// The deepest subdivision searched: below it a cell's ranges near 1 could no
// longer be halved in real32, so a deeper search would only repeat cells.
inline constexpr int32 kDeepestGamutSearch = 24;

// The linear RGB of a position on a face of the cube; faces outside 1..6 are
// black.
TMCColorRGB FaceRGB(int32 face, real32 u, real32 v);
TMCColorRGB FaceRGB(const TGamutHit& hit);

// The crossing of the segment from `point` (XYZ) to the CIELAB target
// (factor * L* of the point, a, b) with the cube of `system`, trying the faces
// in order 1 to 6 (the face blue = 0 not while state.fIlluminantSearch is set)
// and, within a face, the half of t nearer the target first. Sets
// state.fSearchHit when it finds one, which the caller clears beforehand.
// Without a crossing the answer is t = 1 on face 1 at u = v = 0, CIELAB 0.
// A depth below 1 finds nothing; one above kDeepestGamutSearch searches that deep.
TGamutHit FindGamutBoundary(TColorSearchState& state, TColorSystem system, TColorXYZ point, real32 factor,
                            real32 a, real32 b, int32 depth);

// The steps of the search, each on values.

// The crossing within a cell; all zeros (the face of a leaf that misses)
// when there is none, or at once when state.fSearchHit is already set.
// `depth` is the depth the search started from. A cell whose fDepth is 0 or
// less is a leaf.
TGamutHit SearchCell(TColorSearchState& state, TGamutCell cell, TGamutQuery query, int32 depth);

// The cell with its missing CIELAB values computed and fMayHit set when the
// segment's box and the face's box overlap (closed intervals).
TGamutCell CellMayHit(TGamutCell cell, TGamutQuery query);

// The eight halves of a cell in the order 000 to 111 of (t, u, v), 0 for a
// lower half. Each keeps the segment values at the t end and the one corner
// it shares with the cell; all else is marked not computed, and so is all of
// the root's (the cell whose fDepth equals `depth`).
std::array<TGamutCell, 8> SplitCell(TGamutCell cell, real32 depth);

// Where the line p1 + s (p2 - p1) meets the plane c0 + beta (c1 - c0) +
// gamma (c2 - c0), by Cramer's rule in real32. None when the segment is
// parallel to the triangle's plane or the triangle is degenerate.
struct TFacetCrossing
{
  TColorLab fPoint;
  real32 fS = 0;
  real32 fBeta = 0;
  real32 fGamma = 0;
};

std::optional<TFacetCrossing> IntersectTriangle(TColorLab p1, TColorLab p2, TColorLab c0, TColorLab c1,
                                                TColorLab c2);
