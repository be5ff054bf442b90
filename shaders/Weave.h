#pragma once

#include <array>
#include <cstddef>

#include "framework/OutputKinds.h"
#include "framework/TChildShader.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TVector2.h"
#include "platform/kit/TVector3.h"
#include "shaders/WeaveLayout.h"

// Weave: a woven fabric on the UV square. Column threads lie side by side
// across u and run along v, row threads across v and along u; each is painted
// by a child of its own, the gaps between them by the gap child, and at each
// crossing the pattern says which lies on top.
//
// | field               | type        | meaning                                          | default          |
// |---------------------|-------------|--------------------------------------------------|------------------|
// | fWeaveMode          | code        | "BSCM": two threads each way, all painted by     | "BSCM"           |
// |                     |             | thread 0's child; else up to five each way       |                  |
// | fOverUnder          | bool[5][5]  | [row][column]: true puts the column on top       | true where       |
// |                     |             |                                                  | row + column odd |
// | fDistortBeforeAmount| int32       | percent of the grey of fDistortBeforeShader      | 0                |
// |                     |             | added to u and v before tiling                   |                  |
// | fDistortAfterAmount | int32       | the same for fDistortAfterShader, after tiling   | 0                |
// | fRoundAcross        | bool        | threads darken and tilt towards their sides      | false            |
// | fRoundAlong         | bool        | threads darken and tilt towards where they       | false            |
// |                     |             | pass under                                       |                  |
// | fAcrossScale        | real32      | width of the rounding across a thread            | 1.5              |
// | fAlongScale         | real32      | width of the rounding along a thread             | 1.5              |
// | fColumnGap          | int32       | gap between neighbouring column threads          | 1                |
// | fRowGap             | int32       | gap between neighbouring row threads             | 1                |
// | fTilesU, fTilesV    | int32       | repeats of the weave along u and along v         | 1, 1             |
// | fColumnWidth        | int32[5]    | width of each column thread                      | 1 each           |
// | fRowWidth           | int32[5]    | width of each row thread                         | 1 each           |
// | fMaskMode           | bool        | paint threads white and gaps black               | false            |
// | fMaskInvert         | bool        | swap the mask's black and white                  | false            |
// | fDistortBeforeShader| child       | grey that pushes u and v before tiling           | none             |
// | fDistortAfterShader | child       | grey that pushes u and v after tiling            | none             |
// | fGapShader          | child       | paints the gaps                                  | none             |
// | fColumnShader       | child[5]    | paints each column thread                        | none             |
// | fRowShader          | child[5]    | paints each row thread                           | none             |
// | fAlongToV           | bool        | a thread's child sees v run 0 to 1 along the     | false            |
// |                     |             | visible stretch                                  |                  |
// | fAcrossToU          | bool        | a thread's child sees u run 0 to 1 across it     | false            |
//
// Widths and gaps are whole numbers in a common unit; only their ratios count.
struct TWeaveParameters
{
  using TPattern = std::array<std::array<bool, kWeaveThreads>, kWeaveThreads>;
  using TThreadChildren = std::array<TMCCountedPtr<IHostParameterComponent>, kWeaveThreads>;

  uint32 fWeaveMode = MakeFourCC("BSCM");
  TPattern fOverUnder = PlainWeave();
  int32 fDistortBeforeAmount = 0;
  int32 fDistortAfterAmount = 0;
  bool fRoundAcross = false;
  bool fRoundAlong = false;
  real32 fAcrossScale = 1.5f;
  real32 fAlongScale = 1.5f;
  int32 fColumnGap = 1;
  int32 fRowGap = 1;
  int32 fTilesU = 1;
  int32 fTilesV = 1;
  TWeaveWidths fColumnWidth{1, 1, 1, 1, 1};
  TWeaveWidths fRowWidth{1, 1, 1, 1, 1};
  bool fMaskMode = false;
  bool fMaskInvert = false;
  TMCCountedPtr<IHostParameterComponent> fDistortBeforeShader;
  TMCCountedPtr<IHostParameterComponent> fDistortAfterShader;
  TMCCountedPtr<IHostParameterComponent> fGapShader;
  TThreadChildren fColumnShader;
  TThreadChildren fRowShader;
  bool fAlongToV = false;
  bool fAcrossToU = false;

  // The thread widths are not compared: the host has always taken Weaves that differ only in them as the same.
  bool SameAs(const TWeaveParameters& other) const;

  // Over and under in turn: the column on top where row + column is odd.
  static constexpr TPattern PlainWeave()
  {
    TPattern pattern{};
    for (std::size_t row = 0; row < kWeaveThreads; ++row)
      for (std::size_t column = 0; column < kWeaveThreads; ++column)
        pattern[row][column] = (row + column) % 2 == 1;
    return pattern;
  }
};

static_assert(sizeof(TWeaveParameters) == 224);
static_assert(sizeof(TWeaveParameters::TPattern) == 25);
static_assert(offsetof(TWeaveParameters, fOverUnder) == 4);
static_assert(offsetof(TWeaveParameters, fDistortBeforeAmount) == 32);
static_assert(offsetof(TWeaveParameters, fDistortAfterAmount) == 36);
static_assert(offsetof(TWeaveParameters, fRoundAcross) == 40);
static_assert(offsetof(TWeaveParameters, fRoundAlong) == 41);
static_assert(offsetof(TWeaveParameters, fAcrossScale) == 44);
static_assert(offsetof(TWeaveParameters, fAlongScale) == 48);
static_assert(offsetof(TWeaveParameters, fColumnGap) == 52);
static_assert(offsetof(TWeaveParameters, fRowGap) == 56);
static_assert(offsetof(TWeaveParameters, fTilesU) == 60);
static_assert(offsetof(TWeaveParameters, fTilesV) == 64);
static_assert(offsetof(TWeaveParameters, fColumnWidth) == 68);
static_assert(offsetof(TWeaveParameters, fRowWidth) == 88);
static_assert(offsetof(TWeaveParameters, fMaskMode) == 108);
static_assert(offsetof(TWeaveParameters, fMaskInvert) == 109);
static_assert(offsetof(TWeaveParameters, fDistortBeforeShader) == 112);
static_assert(offsetof(TWeaveParameters, fDistortAfterShader) == 120);
static_assert(offsetof(TWeaveParameters, fGapShader) == 128);
static_assert(offsetof(TWeaveParameters, fColumnShader) == 136);
static_assert(offsetof(TWeaveParameters, fRowShader) == 176);
static_assert(offsetof(TWeaveParameters, fAlongToV) == 216);
static_assert(offsetof(TWeaveParameters, fAcrossToU) == 217);

class Weave
  : public TShaderClass<TWeaveParameters,
                        TShaderTraits{.inputNeeds = 0x34,
                                      .op05Answer = false,
                                      .outputKinds = kOutputColor | kOutputVector}>
{
public:
  MCErr ParametersChanged() override;
  real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) override;
  real32 EvaluateVector(TVector3& vector, ShadingIn& shadingIn) override;

  // `vector` turned about `axis` by the angle whose sine is s, by the
  // right-handed axis-angle matrix; the axis is not normalised first.
  static TVector3 RotateAboutAxis(const TVector3& axis, const TVector3& vector, real32 s);

private:
  using TThreadChildren = std::array<TChildShader, kWeaveThreads>;

  // The thread on top at one point of the weave, and where the point lies
  // across it and along its visible stretch.
  struct TWovenPoint
  {
    int32 fThread = 0; // 1-based; 0 in a gap
    bool fIsColumn = false;
    TWeaveThreadHit fAcross;
    // Not looked up: no offset, and the far end of the stretch.
    TWeaveAlongHit fAlong{0, 1, 1};
  };

  bool InBasicMode() const { return fParameters.fWeaveMode == MakeFourCC("BSCM"); }

  MCErr AcquireChildren();
  void ForceBasicWeave();
  void DeriveLayouts(int32 columns, int32 rows);

  TVector2 WovenUV(bool& fullArea, ShadingIn& shadingIn);
  real32 DistortionShift(int32 amount, const TChildShader& child, bool& fullArea, ShadingIn& shadingIn);
  TWovenPoint Locate(const TVector2& uv, bool alongTheThread) const;

  void PaintGap(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn);
  void PaintThread(const TWovenPoint& point, TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn);
  real32 RoundingFactor(const TWovenPoint& point) const;
  TVector3 TiltedNormal(const TWovenPoint& point, const ShadingIn& shadingIn) const;

  // Acquired, with their kinds, when the parameters change.
  TThreadChildren fColumnChild;
  TThreadChildren fRowChild;
  TChildShader fDistortBeforeChild;
  TChildShader fDistortAfterChild;
  TChildShader fGapChild;
  // A child may leave it unwritten: it then keeps what an earlier request left.
  TMCColorRGBA fChildColor{};
  // 1 / tiles, derived once per parameter change rather than at every point.
  real32 fInvTilesU = 0;
  real32 fInvTilesV = 0;
  // The rounding scales as the last parameter change took them: a scale takes effect with the layouts, not before.
  real32 fActiveAcrossScale = 0;
  real32 fActiveAlongScale = 0;
  // Where the threads lie, derived when the parameters change.
  TWeaveLayout fColumnLayout;
  TWeaveLayout fRowLayout;
  // Where each thread shows between the crossings it passes under, derived likewise.
  TWeaveSegmentLists fColumnSegments;
  TWeaveSegmentLists fRowSegments;
};
