/*
 * Maps a control shader's value to a percent and blends child shaders by the percent ranges they
 * cover. ParametersChanged acquires the children, clears the remembered control percent, caches
 * the colour parameter's grey percent and, in the spread layout, rewrites the stored ranges in
 * place so the present range children share 0 to 100. TakeControlPercent reads the control child,
 * converts it and may shift it. FadeOf weights a percent near a range's bounds, and
 * AddColorOrValue adds each child's weighted output.
 */
#include "shaders/RangeMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/Angles.h"
#include "framework/IntegerArithmetic.h"
#include "framework/TShaderClass.h"

namespace {

// 0.5 + 0.5 × sin(edge × π + phase), the phase being ±π/2.
real32 CosineFade(real32 edgeFraction, real64 phase, FadeSine sine)
{
  // With phase +π/2 the result falls from 1 at edge 0 to 0 at edge 1; with −π/2 it rises from 0 to
  // 1.
  const real64 argument = static_cast<real64>(edgeFraction) * std::numbers::pi + phase;
  const real64 sineValue = sine == FadeSine::SinglePrecision
                             ? static_cast<real64>(std::sin(static_cast<real32>(argument)))
                             : std::sin(argument);
  return static_cast<real32>(0.5 + 0.5 * sineValue);
}

} // namespace

real32 ControlPercent(real32 controlValue, real32 lastControl)
{
  // A value above 1, or not a number, repeats the last percent; 0.37 gives 37, and a negative
  // value stays negative.
  return controlValue <= 1.0f ? controlValue * 100 : lastControl;
}

real32 ShiftedPercent(real32 percent, int32 amplitude, real32 shift)
{
  // A shift of 0.5 leaves the percent as it is; 40 with amplitude 20 and shift 0.9 gives 40 + 20 ×
  // 0.4 = 48.
  const real64 shifted =
    static_cast<real64>(percent) + static_cast<real64>(amplitude) * (static_cast<real64>(shift) - 0.5);
  // Not a number fails the test and lands on 0 like a negative percent; the
  // upper hold comes first, in double, so that no huge shift meets real32.
  return shifted > 0 ? static_cast<real32>(std::min(shifted, 100.0)) : 0.0f;
}

bool InRange(const TVector2& range, real32 percent)
{
  // Both bounds are inclusive, so a percent on a shared bound lies in both neighbouring ranges.
  return range.x <= percent && percent <= range.y;
}

TFade FadeOf(const TVector2& range, real32 percent, const TFadeShape& shape)
{
  const real32 low = range.x;
  const real32 high = range.y;
  const real32 middle = (low + high) / 2;
  // The fade spans blendWidth percent of the range's own width: range 20 to 40 with blendWidth 50
  // fades over 10.
  const real32 width = (high - low) * static_cast<real32>(shape.blendWidth) / 100;
  // No width (or one that rounds to zero) leaves nothing to fade over; the
  // test also keeps a negative width from turning the weights negative.
  if (shape.blendWidth <= 0 || !(width > 0))
    return {1.0f, 0.0f};

  // A bound at 0 or 100 has no neighbour to fade into, so only inner bounds fade. Range 20 to 40,
  // width 10, percent 32: fromBound 0.8, edge 0.2, linear weight 0.8.
  if (percent > middle && high != 100)
  {
    const real32 fromBound = (high - percent) / width;
    const real32 edge = fromBound > 1 ? 0.0f : 1 - fromBound;
    return {shape.linear ? 1 - edge : CosineFade(edge, kRightAngle, shape.sine), edge};
  }
  // A percent exactly at the middle falls through both tests to full weight.
  if (percent < middle && low != 0)
  {
    const real32 edge = std::min((percent - low) / width, 1.0f);
    return {shape.linear ? edge : CosineFade(edge, -kRightAngle, shape.sine), edge};
  }
  return {1.0f, 0.0f};
}

void SpreadRanges(TMixerRanges& ranges, const std::array<bool, kRangeCount>& present)
{
  // Three present children get 0 to 33, 33 to 66 and 66 to 100; absent children keep their ranges,
  // and with none present nothing is divided.
  const auto count = static_cast<int32>(std::count(present.begin(), present.end(), true));
  int32 k = 0;
  for (std::size_t i = 0; i < kRangeCount; ++i)
  {
    if (!present[i])
      continue;
    // Whole percents, rounded down.
    const int32 low = 100 * k / count;
    const int32 high = 100 * (k + 1) / count;
    ranges[i] = {static_cast<real32>(low), static_cast<real32>(high)};
    ++k;
  }
}

int32 ColorGreyPercent(const TMCColorRGBA& color)
{
  // Luminance weights of red, green and blue, truncated to a whole percent.
  const real64 grey = 0.3 * static_cast<real64>(color.R) + 0.59 * static_cast<real64>(color.G) +
                      0.11 * static_cast<real64>(color.B);
  return TruncateToInt32(100 * grey);
}

bool TRangeMixing::SameRanges(const TRangeMixing& other) const
{
  return SameFields(*this, other, &TRangeMixing::fRangeLayout, &TRangeMixing::fRanges);
}

bool TRangeMixing::SameSettings(const TRangeMixing& other) const
{
  using Mixing = TRangeMixing;
  return SameFields(*this, other, &Mixing::fBlend, &Mixing::fLinearBlend, &Mixing::fFallbackLast, &Mixing::fBlendWidth,
                    &Mixing::fShiftAmplitude, &Mixing::fColorGreyPercent, &Mixing::fColorParam, &Mixing::fBypass);
}

MCErr RangeMixer::ParametersChanged(TRangeMixing& mixing, const TMixerChildren& children)
{
  const MCErr answered = AcquireChildren(fChildShaders, children);
  // Cleared so that a control value above 1 before any accepted one gives 0.
  fLastControl = 0;
  if (mixing.fRangeLayout == kRangesSpread)
    SpreadRanges(mixing.fRanges, PresentRangeChildren());
  mixing.fColorGreyPercent = ColorGreyPercent(mixing.fColorParam);
  return answered;
}

std::optional<real32> RangeMixer::TakeControlPercent(uint32 controlMode, const TRangeMixing& mixing, bool& fullArea,
                                                     ShadingIn& shadingIn)
{
  const ChildReading control = fChildShaders[kControlChild].Read(fControlRead, fScratchColor, fullArea, shadingIn);
  if (!control)
    return std::nullopt;
  // Stored after any shift, so in the shifted mode a repeated percent is shifted again.
  real32 percent = ControlPercent(control.value, fLastControl);
  if (controlMode == kShiftedByChild)
  {
    const real32 shift = ReadShift(fullArea, shadingIn);
    percent = ShiftedPercent(percent, mixing.fShiftAmplitude, shift);
  }
  fLastControl = percent;
  return percent;
}

void RangeMixer::AddColorOrValue(TMCColorRGBA& into, const TChildShader& child, real32 weight, bool& fullArea,
                                 ShadingIn& shadingIn)
{
  // A child offering colour is read as colour even if it also offers a value.
  if (child.Offers(kOutputColor))
  {
    child->EvaluateColor(fScratchColor, fullArea, shadingIn);
    fScratchColor *= weight;
    into += fScratchColor;
  }
  else if (child.Offers(kOutputValue))
  {
    // A child that writes nothing adds nothing.
    real32 value = 0;
    child->EvaluateValue(value, fullArea, shadingIn);
    const real32 weighted = value * weight;
    // A value adds to red, green and blue alike and leaves alpha unchanged.
    into.R += weighted;
    into.G += weighted;
    into.B += weighted;
  }
}

bool RangeMixer::PassControlColor(TMCColorRGBA& into, bool& fullArea, ShadingIn& shadingIn)
{
  // Null when no control child was acquired.
  IHostShader* const control = fChildShaders[kControlChild].Checked();
  if (control == nullptr)
    return false;
  control->EvaluateColor(fScratchColor, fullArea, shadingIn);
  into = fScratchColor;
  return true;
}

bool RangeMixer::HasRangeChild() const
{
  const std::array<bool, kRangeCount> present = PresentRangeChildren();
  return std::find(present.begin(), present.end(), true) != present.end();
}

std::array<bool, kRangeCount> RangeMixer::PresentRangeChildren() const
{
  std::array<bool, kRangeCount> present{};
  for (std::size_t i = 0; i < kRangeCount; ++i)
    present[i] = static_cast<bool>(fChildShaders[kFirstRangeChild + i]);
  return present;
}

real32 RangeMixer::ReadShift(bool& fullArea, ShadingIn& shadingIn)
{
  // Without a shift child, or with one that gives nothing, the percent stays.
  constexpr real32 kNoShift = 0.5f;
  // Read the same way as the control child.
  const ChildReading shift = fChildShaders[kShiftChild].Read(fControlRead, fScratchColor, fullArea, shadingIn);
  return shift ? shift.value : kNoShift;
}
