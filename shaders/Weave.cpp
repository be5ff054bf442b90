#include "shaders/Weave.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "framework/ShadingIn.h"

namespace {

// Weave asks a child for its colour for any of these kinds (the host's
// shader object answers a colour for each of them), and for a value only for
// bit 0.
constexpr ChildReadRule kWeaveRead{kOutputValue | kOutputColor | kOutputShading, 1, false};

constexpr real32 kLargestReal32 = std::numeric_limits<real32>::max();

// The number of leading thread children that are set: the first empty one
// ends the count.
int32 LeadingChildren(const std::array<TChildShader, kWeaveThreads>& children)
{
  int32 count = 0;
  while (count < kWeaveThreads && children[static_cast<std::size_t>(count)])
    ++count;
  return count;
}

// 1 / tiles. No tiles make the tile infinitely long, as the reciprocal would,
// so that every coordinate tiles to 0.
real32 TileLength(int32 tiles)
{
  if (tiles == 0)
    return std::numeric_limits<real32>::infinity();
  return static_cast<real32>(1.0 / static_cast<real64>(tiles));
}

// Wraps a coordinate into its tile and stretches the tile to the unit
// interval; the remainder keeps the coordinate's sign. 0 is left alone, and
// so are a coordinate a distortion pushed to infinity, which has no
// remainder, and every coordinate before a tile length has been derived.
real32 Tile(real32 coordinate, real32 tileLength, int32 tiles)
{
  if (coordinate == 0 || !std::isfinite(coordinate) || tileLength == 0)
    return coordinate;
  return std::fmod(coordinate, tileLength) * static_cast<real32>(tiles);
}

// One term of the rounding ellipse: (offset / (half × scale))². A point on
// the axis adds nothing whatever the scale; a zero width puts every other
// point infinitely far out, kept finite so that a black channel stays black.
real32 RoundingTerm(real32 offset, real32 half, real32 scale)
{
  const real32 numerator = std::pow(offset, 2.0f);
  if (numerator == 0)
    return 0;
  const real32 denominator = std::pow(half * scale, 2.0f);
  if (denominator == 0)
    return kLargestReal32;
  return numerator / denominator;
}

using TTurned = std::array<real64, 3>;

// The axis-angle matrix times `vector`. The products are taken in double:
// for a finite axis and vector nothing overflows before the result is rounded.
TTurned TurnAboutAxis(const TVector3& axis, const TVector3& vector, real32 s)
{
  // Threads wider than the tile can offset a point by more than a sine's
  // range: such a point turns by a right angle.
  const real32 sine = std::clamp(s, -1.0f, 1.0f);
  const real32 cs = std::cos(std::asin(sine));
  const auto t = static_cast<real32>(1.0 - static_cast<real64>(cs));
  const real64 x = axis.x;
  const real64 y = axis.y;
  const real64 z = axis.z;
  const real64 vx = vector.x;
  const real64 vy = vector.y;
  const real64 vz = vector.z;
  return {(cs + t * x * x) * vx + (t * x * y - sine * z) * vy + (t * x * z + sine * y) * vz,
          (t * x * y + sine * z) * vx + (cs + t * y * y) * vy + (t * y * z - sine * x) * vz,
          (t * x * z - sine * y) * vx + (t * y * z + sine * x) * vy + (cs + t * z * z) * vz};
}

TVector3 Rounded(const TTurned& turned)
{
  return {static_cast<real32>(turned[0]), static_cast<real32>(turned[1]), static_cast<real32>(turned[2])};
}

// A turned vector that is normalised next, rounded without overflowing: one
// longer than real32 holds is first scaled down by its largest component.
TVector3 RoundedDirection(const TTurned& turned)
{
  const real64 largest = std::max({std::abs(turned[0]), std::abs(turned[1]), std::abs(turned[2])});
  if (largest <= kLargestReal32)
    return Rounded(turned);
  return Rounded({turned[0] / largest, turned[1] / largest, turned[2] / largest});
}

// The axis of a tilt: a surface direction times 1 / scale, times 2. A zero
// scale has no rounding on its axis and gives none; so does an axis too long
// for real32, from a scale near zero or a huge direction.
std::optional<TVector3> TiltAxis(const TVector3& direction, real32 scale)
{
  if (scale == 0)
    return std::nullopt;
  const TVector3 axis = direction * (1 / scale) * 2;
  if (!std::isfinite(axis.x) || !std::isfinite(axis.y) || !std::isfinite(axis.z))
    return std::nullopt;
  return axis;
}

// `normal` tilted about a surface direction at a rounding scale, by the angle
// whose sine is s; left as it is where the scale gives no axis. A normal that
// is normalised next is rounded without overflowing.
TVector3 Tilted(const TVector3& normal, const TVector3& direction, real32 scale, real32 s, bool normalisedNext)
{
  const std::optional<TVector3> axis = TiltAxis(direction, scale);
  if (!axis)
    return normal;
  const TTurned turned = TurnAboutAxis(*axis, normal, s);
  return normalisedNext ? RoundedDirection(turned) : Rounded(turned);
}

} // namespace

bool TWeaveParameters::SameAs(const TWeaveParameters& other) const
{
  return SameFields(*this, other, &TWeaveParameters::fWeaveMode, &TWeaveParameters::fOverUnder,
                    &TWeaveParameters::fDistortBeforeAmount, &TWeaveParameters::fDistortAfterAmount,
                    &TWeaveParameters::fRoundAcross, &TWeaveParameters::fRoundAlong, &TWeaveParameters::fAcrossScale,
                    &TWeaveParameters::fAlongScale, &TWeaveParameters::fColumnGap, &TWeaveParameters::fRowGap,
                    &TWeaveParameters::fTilesU, &TWeaveParameters::fTilesV, &TWeaveParameters::fMaskMode,
                    &TWeaveParameters::fMaskInvert, &TWeaveParameters::fDistortBeforeShader,
                    &TWeaveParameters::fDistortAfterShader, &TWeaveParameters::fGapShader,
                    &TWeaveParameters::fColumnShader, &TWeaveParameters::fRowShader, &TWeaveParameters::fAlongToV,
                    &TWeaveParameters::fAcrossToU);
}

MCErr Weave::ParametersChanged()
{
  // The thread counts depend on which children are set: acquire them first.
  const MCErr answered = AcquireChildren();
  int32 columns = LeadingChildren(fColumnChild);
  int32 rows = LeadingChildren(fRowChild);
  if (InBasicMode())
  {
    ForceBasicWeave();
    columns = 2;
    rows = 2;
  }
  DeriveLayouts(columns, rows);
  fInvTilesU = TileLength(fParameters.fTilesU);
  fInvTilesV = TileLength(fParameters.fTilesV);
  fActiveAcrossScale = fParameters.fAcrossScale;
  fActiveAlongScale = fParameters.fAlongScale;
  return answered;
}

// Column and row thread by thread, then the distortions and the gap.
MCErr Weave::AcquireChildren()
{
  const TWeaveParameters& block = fParameters;
  return ::AcquireChildren({{fColumnChild[0], block.fColumnShader[0]},
                            {fRowChild[0], block.fRowShader[0]},
                            {fColumnChild[1], block.fColumnShader[1]},
                            {fRowChild[1], block.fRowShader[1]},
                            {fColumnChild[2], block.fColumnShader[2]},
                            {fRowChild[2], block.fRowShader[2]},
                            {fColumnChild[3], block.fColumnShader[3]},
                            {fRowChild[3], block.fRowShader[3]},
                            {fColumnChild[4], block.fColumnShader[4]},
                            {fRowChild[4], block.fRowShader[4]},
                            {fDistortBeforeChild, block.fDistortBeforeShader},
                            {fDistortAfterChild, block.fDistortAfterShader},
                            {fGapChild, block.fGapShader}});
}

// Two threads each way, both painted by thread 0's child, at thread 0's
// width, in a plain weave; the block shows the host what is drawn.
void Weave::ForceBasicWeave()
{
  fColumnChild[1].SetOutputKinds(fColumnChild[0].OutputKinds());
  fRowChild[1].SetOutputKinds(fRowChild[0].OutputKinds());
  fParameters.fColumnWidth[1] = fParameters.fColumnWidth[0];
  fParameters.fRowWidth[1] = fParameters.fRowWidth[0];
  fParameters.fOverUnder[0][0] = false;
  fParameters.fOverUnder[0][1] = true;
  fParameters.fOverUnder[1][0] = true;
  fParameters.fOverUnder[1][1] = false;
}

void Weave::DeriveLayouts(int32 columns, int32 rows)
{
  fColumnLayout = LayOutThreads(columns, fParameters.fColumnGap, fParameters.fColumnWidth);
  fRowLayout = LayOutThreads(rows, fParameters.fRowGap, fParameters.fRowWidth);
  const TWeaveParameters::TPattern& pattern = fParameters.fOverUnder;
  for (std::size_t column = 0; column < static_cast<std::size_t>(fColumnLayout.fCount); ++column)
  {
    std::array<bool, kWeaveThreads> rowOnTop{};
    for (std::size_t row = 0; row < kWeaveThreads; ++row)
      rowOnTop[row] = !pattern[row][column];
    fColumnSegments[column] = CutVisibleSegments(fRowLayout, rowOnTop);
  }
  for (std::size_t row = 0; row < static_cast<std::size_t>(fRowLayout.fCount); ++row)
    fRowSegments[row] = CutVisibleSegments(fColumnLayout, pattern[row]);
}

real32 Weave::EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  color.R = color.G = color.B = 0;
  fullArea = false;
  if (fColumnLayout.fCount == 0 && fRowLayout.fCount == 0)
    return 1.0f;

  const TVector2 uv = WovenUV(fullArea, shadingIn);
  const TWovenPoint point = Locate(uv, fParameters.fRoundAlong || fParameters.fAlongToV);
  if (point.fThread == 0)
    PaintGap(color, fullArea, shadingIn);
  else
    PaintThread(point, color, fullArea, shadingIn);
  return 1.0f;
}

real32 Weave::EvaluateVector(TVector3& vector, ShadingIn& shadingIn)
{
  // The distortion children's flag is not passed on.
  bool fullArea = false;
  const TVector2 uv = WovenUV(fullArea, shadingIn);
  const TWovenPoint point = Locate(uv, fParameters.fRoundAlong);
  // A thread that is not rounded leaves the caller's vector as it is.
  if (point.fThread == 0)
    vector = shadingIn.fLocalNormal;
  else if (fParameters.fRoundAcross || fParameters.fRoundAlong)
    vector = TiltedNormal(point, shadingIn);
  return 1.0f;
}

// The point's u and v, distorted, tiled and distorted again. The second
// distortion is not wrapped: it can push the point off the tile.
TVector2 Weave::WovenUV(bool& fullArea, ShadingIn& shadingIn)
{
  TVector2 uv = shadingIn.fUV;
  const real32 before = DistortionShift(fParameters.fDistortBeforeAmount, fDistortBeforeChild, fullArea, shadingIn);
  uv.x += before;
  uv.y += before;
  uv.x = Tile(uv.x, fInvTilesU, fParameters.fTilesU);
  uv.y = Tile(uv.y, fInvTilesV, fParameters.fTilesV);
  const real32 after = DistortionShift(fParameters.fDistortAfterAmount, fDistortAfterChild, fullArea, shadingIn);
  uv.x += after;
  uv.y += after;
  return uv;
}

// Amount percent of the child's grey. Both coordinates move by it: along the
// diagonal.
real32 Weave::DistortionShift(int32 amount, const TChildShader& child, bool& fullArea, ShadingIn& shadingIn)
{
  if (amount == 0)
    return 0;
  const real32 grey = child.Read(kWeaveRead, fChildColor, fullArea, shadingIn).value;
  return grey * static_cast<real32>(amount) / 100;
}

// The column holding u and the row holding v; where both hold the point, the
// pattern says which lies on top.
Weave::TWovenPoint Weave::Locate(const TVector2& uv, bool alongTheThread) const
{
  const TWeaveThreadHit column = LocateThread(fColumnLayout, uv.x, fParameters.fRoundAcross);
  const TWeaveThreadHit row = LocateThread(fRowLayout, uv.y, fParameters.fRoundAcross);
  if (column.fIndex == 0 && row.fIndex == 0)
    return {};

  TWovenPoint point;
  point.fIsColumn =
    row.fIndex == 0 ||
    (column.fIndex != 0 &&
     fParameters.fOverUnder[static_cast<std::size_t>(row.fIndex - 1)][static_cast<std::size_t>(column.fIndex - 1)]);
  point.fThread = point.fIsColumn ? column.fIndex : row.fIndex;
  point.fAcross = point.fIsColumn ? column : row;
  if (alongTheThread)
    point.fAlong = point.fIsColumn ? LocateSegment(column.fIndex, uv.y, fColumnSegments)
                                   : LocateSegment(row.fIndex, uv.x, fRowSegments);
  return point;
}

void Weave::PaintGap(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  if (fParameters.fMaskMode)
  {
    color.R = color.G = color.B = fParameters.fMaskInvert ? 1.0f : 0.0f;
    return;
  }
  const ChildReading reading = fGapChild.Read(kWeaveRead, fChildColor, fullArea, shadingIn);
  if (reading.source == ChildReading::Source::Color)
    color = fChildColor;
  else if (reading.source == ChildReading::Source::Value)
    color.R = color.G = color.B = reading.value;
}

void Weave::PaintThread(const TWovenPoint& point, TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  if (fParameters.fMaskMode)
  {
    color.R = color.G = color.B = fParameters.fMaskInvert ? 0.0f : 1.0f;
    return;
  }
  // The thread's child always sees u across the thread and v along it; the
  // change stays in the caller's record.
  if (!point.fIsColumn)
    std::swap(shadingIn.fUV.x, shadingIn.fUV.y);
  if (fParameters.fAcrossToU)
    shadingIn.fUV.x = point.fAcross.fRelative;
  if (fParameters.fAlongToV)
    shadingIn.fUV.y = point.fAlong.fRelative;

  const TThreadChildren& children = point.fIsColumn ? fColumnChild : fRowChild;
  const auto thread = static_cast<std::size_t>(point.fThread - 1);
  // The mode is read from the block as it stands: switched to full mode
  // after basic mode derived the kinds, a second thread can have kinds but
  // no child of its own.
  if (children[thread].OutputKinds() != 0)
    if (IHostShader* const painter = children[InBasicMode() ? 0 : thread].Checked())
    {
      painter->EvaluateColor(fChildColor, fullArea, shadingIn);
      color = fChildColor;
    }
  if (fParameters.fRoundAcross || fParameters.fRoundAlong)
  {
    const real32 factor = RoundingFactor(point);
    color.R *= factor;
    color.G *= factor;
    color.B *= factor;
  }
}

// 1 on the thread's centre line in the middle of a stretch, falling like an
// ellipse towards its sides and the crossings where it passes under; not
// clamped, so negative beyond the ellipse.
real32 Weave::RoundingFactor(const TWovenPoint& point) const
{
  const real32 sum = RoundingTerm(point.fAlong.fOffset, point.fAlong.fHalf, fActiveAlongScale) +
                     RoundingTerm(point.fAcross.fOffset, point.fAcross.fHalf, fActiveAcrossScale);
  return static_cast<real32>(1.0 - static_cast<real64>(std::min(sum, kLargestReal32)));
}

// A column runs along v: its along tilt turns about the u direction and its
// across tilt about v. A row is the other way round, with the signs swapped.
TVector3 Weave::TiltedNormal(const TWovenPoint& point, const ShadingIn& shadingIn) const
{
  const bool roundAcross = fParameters.fRoundAcross;
  const bool roundAlong = fParameters.fRoundAlong;
  const TVector3& alongDirection = point.fIsColumn ? shadingIn.fIsoU : shadingIn.fIsoV;
  const TVector3& acrossDirection = point.fIsColumn ? shadingIn.fIsoV : shadingIn.fIsoU;
  const real32 alongSine = point.fIsColumn ? point.fAlong.fOffset : -point.fAlong.fOffset;
  const real32 acrossSine = point.fIsColumn ? -point.fAcross.fOffset : point.fAcross.fOffset;

  TVector3 normal = shadingIn.fGlobalNormal;
  if (roundAlong)
    normal = Tilted(normal, alongDirection, fActiveAlongScale, alongSine, roundAcross);
  if (roundAlong && roundAcross)
    Normalize(normal, 0.0);
  if (roundAcross)
    normal = Tilted(normal, acrossDirection, fActiveAcrossScale, acrossSine, false);
  return normal;
}

TVector3 Weave::RotateAboutAxis(const TVector3& axis, const TVector3& vector, real32 s)
{
  return Rounded(TurnAboutAxis(axis, vector, s));
}
