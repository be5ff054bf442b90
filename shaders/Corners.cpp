#include "shaders/Corners.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "framework/IntegerArithmetic.h"
#include "framework/OptionCodes.h"
#include "framework/ShadingIn.h"

namespace {

constexpr int32 kMostLineSamples = static_cast<int32>(Corners::kSampleAngleCount / Corners::kLineCount);
// Not π: the largest angle divided by it is slightly above 1.
constexpr real64 kAngleScale = 3.14;

int32 GridResolution(uint32 gridSize)
{
  switch (gridSize)
  {
  case kOption1:
    return 256;
  case kOption2:
    return 512;
  case kOption3:
    return 1024;
  case kOption4:
    return Corners::kLargestResolution;
  default:
    return 1;
  }
}

// (int)(radius / samples) in real32; 1 when that is not at least 1. No
// sample count (0) is taken as the step a division by it would give: 1.
int32 StepCells(int32 radius, real32 samples)
{
  if (samples == 0)
    return 1;
  const int32 step = TruncateToInt32(static_cast<real32>(radius) / samples);
  return step > 0 ? step : 1;
}

// The cell of one surface coordinate: (int)(coordinate × N) in real32, held
// to 0 to N − 1 so that a texture seam at exactly 1 or a coordinate far
// outside lands on the edge. None for a NaN, which has no cell.
std::optional<int64> CellOf(real32 coordinate, int32 resolution)
{
  const real32 scaled = coordinate * static_cast<real32>(resolution);
  if (std::isnan(scaled))
    return std::nullopt;
  return TruncateToInt32(std::clamp(scaled, 0.0f, static_cast<real32>(resolution - 1)));
}

// A line end below 0 moved up by whole steps until it is not.
int64 RaisedIntoGrid(int64 end, int64 step)
{
  if (end >= 0)
    return end;
  return end + (-end + step - 1) / step * step;
}

// A line end above `top` moved down by whole steps until it is not.
int64 LoweredIntoGrid(int64 end, int64 top, int64 step)
{
  if (end <= top)
    return end;
  return end - (end - top + step - 1) / step * step;
}

} // namespace

bool TCornersParameters::SameAs(const TCornersParameters& other) const
{
  return SameFields(*this, other, &TCornersParameters::fRadiusPercent, &TCornersParameters::fSamples,
                    &TCornersParameters::fExtraValue, &TCornersParameters::fModeCode,
                    &TCornersParameters::fGridSize, &TCornersParameters::fShader);
}

TCornersLayout CornersLayout(uint32 gridSize, real32 radiusPercent, real32 samples)
{
  TCornersLayout layout;
  layout.gridResolution = GridResolution(gridSize);
  int32 radius = TruncateToInt32(radiusPercent / 100.0f * static_cast<real32>(layout.gridResolution));
  layout.stepCells = StepCells(radius, samples);
  if (radius / layout.stepCells > kMostLineSamples)
    radius = kMostLineSamples * layout.stepCells;
  layout.radiusCells = radius;
  // A negative radius samples nothing.
  layout.lineSamples = std::max(radius / layout.stepCells, 0);
  return layout;
}

MCErr Corners::ParametersChanged()
{
  const MCErr answered = AcquireChild(fChildShader, fParameters.fShader);
  fLayout = CornersLayout(fParameters.fGridSize, fParameters.fRadiusPercent, fParameters.fSamples);
  return answered;
}

real32 Corners::EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn)
{
  fullArea = false;
  value = 0;
  const std::optional<int64> iu = CellOf(shadingIn.fUV.x, fLayout.gridResolution);
  const std::optional<int64> iv = CellOf(shadingIn.fUV.y, fLayout.gridResolution);
  // A coordinate that is not a number has no cell: nothing is stored.
  if (!iu || !iv)
    return 1.0f;
  fNormalGrid[static_cast<std::size_t>(*iu * fLayout.gridResolution + *iv)] = shadingIn.fLocalNormal;
  // A negative radius has no lines: no sample is taken and none is read.
  if (fLayout.radiusCells < 0)
    return 1.0f;
  SampleLines(shadingIn.fLocalNormal, *iu, *iv);
  value = static_cast<real32>(static_cast<real64>(LargestAngle()) / kAngleScale);
  return 1.0f;
}

void Corners::SampleLines(const TVector3& normal, int64 iu, int64 iv)
{
  const int64 resolution = fLayout.gridResolution;
  const int64 radius = fLayout.radiusCells;
  const int64 step = fLayout.stepCells;
  const int64 lowU = RaisedIntoGrid(iu - radius, step);
  const int64 lowV = RaisedIntoGrid(iv - radius, step);
  const int64 highV = LoweredIntoGrid(iv + radius, resolution - 1, step);

  struct Line
  {
    int64 startU;
    int64 startV;
    int64 stepU;
    int64 stepV;
  };
  const Line lines[kLineCount] = {
    {lowU, iv, step, 0},
    {iu, highV, 0, -step},
    {lowU, highV, step, -step},
    {lowU, lowV, step, step},
  };

  const auto samples = static_cast<std::size_t>(fLayout.lineSamples);
  for (std::size_t k = 0; k < kLineCount; ++k)
    for (std::size_t i = 0; i < samples; ++i)
    {
      const int64 u = lines[k].startU + static_cast<int64>(i) * lines[k].stepU;
      const int64 v = lines[k].startV + static_cast<int64>(i) * lines[k].stepV;
      // A cell beyond the edge has no normal: its sample never counts.
      real32 angle = std::numeric_limits<real32>::quiet_NaN();
      if (u >= 0 && u < resolution && v >= 0 && v < resolution)
      {
        // No angle (a NaN) where either normal has zero length.
        const std::optional<real64> between =
          AngleBetween(normal, fNormalGrid[static_cast<std::size_t>(u * resolution + v)]);
        if (between)
          angle = static_cast<real32>(*between);
      }
      fSampleAngles[k * samples + i] = angle;
    }
}

real32 Corners::LargestAngle() const
{
  const auto samples = static_cast<std::size_t>(fLayout.lineSamples);
  real32 largest = 0;
  for (std::size_t k = 0; k < kLineCount; ++k)
    for (std::size_t i = 0; i <= samples / 2; ++i)
    {
      // With no samples per line this reads the first angle four times, as
      // the last evaluation that sampled left it.
      const real32 angle = fSampleAngles[k * samples + i];
      if (angle > largest)
        largest = angle;
    }
  return largest;
}
