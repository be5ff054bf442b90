#pragma once

#include <array>
#include <cstddef>

#include "framework/OutputKinds.h"
#include "framework/TBasicShader.h"
#include "framework/TChildShader.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TVector3.h"

// Corners: how sharply the normal turns near the shaded point. Every point
// leaves its normal in a grid over the UV square; the value is the largest
// angle between the point's normal and those cached along four lines that
// end near it, divided by 3.14. It depends on which points were shaded
// before.
//
// | field          | type   | meaning                                             | default |
// |----------------|--------|-----------------------------------------------------|---------|
// | fRadiusPercent | real32 | line length, in percent of the grid resolution      | 5       |
// | fSamples       | real32 | the number of samples a line is divided into        | 5       |
// | fExtraValue    | real32 | not read by the evaluation                          | 50      |
// | fModeCode      | code   | not read by the evaluation                          | "INSD"  |
// | fGridSize      | code   | grid resolution: "Opt1" 256, "Opt2" 512,            | 0       |
// |                |        | "Opt3" 1024, "Opt4" 2048; any other value 1         |         |
// | fShader        | child  | acquired, never evaluated                           | none    |
//
// No class id creates it and it tells the host no block size.
struct TCornersParameters
{
  real32 fRadiusPercent = 5;
  real32 fSamples = 5;
  real32 fExtraValue = 50;
  uint32 fModeCode = MakeFourCC("INSD");
  uint32 fGridSize = 0;
  std::array<uint8, 4> fPadding{};
  TMCCountedPtr<IHostParameterComponent> fShader;

  // The padding holds no setting and is not compared.
  bool SameAs(const TCornersParameters& other) const;
};

static_assert(sizeof(TCornersParameters) == 32);
static_assert(offsetof(TCornersParameters, fRadiusPercent) == 0);
static_assert(offsetof(TCornersParameters, fSamples) == 4);
static_assert(offsetof(TCornersParameters, fExtraValue) == 8);
static_assert(offsetof(TCornersParameters, fModeCode) == 12);
static_assert(offsetof(TCornersParameters, fGridSize) == 16);
static_assert(offsetof(TCornersParameters, fShader) == 24);

// The cells, lines and samples a grid resolution and the block's radius and
// sample count give.
struct TCornersLayout
{
  int32 gridResolution = 1;
  int32 radiusCells = 0;
  // At least 1.
  int32 stepCells = 1;
  int32 lineSamples = 0;
};

class Corners
  : public TShaderClass<TCornersParameters,
                        TShaderTraits{.inputNeeds = 0xA0,
                                      .op05Answer = true,
                                      .outputKinds = kOutputValue,
                                      .blockSize = BlockSize::NotGiven},
                        TBasicShader>
{
public:
  static constexpr int32 kLargestResolution = 2048;
  static constexpr std::size_t kSampleAngleCount = 65536;
  static constexpr std::size_t kLineCount = 4;

  MCErr ParametersChanged() override;
  real32 EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn) override;

private:
  // The sample angles between `normal` and the normals cached along the
  // four lines that end near the cell (iu, iv).
  void SampleLines(const TVector3& normal, int64 iu, int64 iv);
  // The largest angle of the samples up to and including the middle of each
  // line; 0 when none is above 0.
  real32 LargestAngle() const;

  TChildShader fChildShader;
  // The grid and its steps, derived once per parameter change rather than at every point.
  TCornersLayout fLayout;
  std::array<real32, kSampleAngleCount> fSampleAngles{};
  std::array<TVector3, static_cast<std::size_t>(kLargestResolution) * kLargestResolution> fNormalGrid{};
};

// The layout "Opt1" to "Opt4" or any other code gives: N; r := (int)(radius
// percent / 100 × N) and step := (int)(r / samples), both in real32 and
// truncated toward zero, a step below 1 taken as 1; line samples r / step.
// A radius that would give more samples per line than a quarter of the
// sample angles is cut to the largest that does not.
TCornersLayout CornersLayout(uint32 gridSize, real32 radiusPercent, real32 samples);
