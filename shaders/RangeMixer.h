#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>

#include "framework/OutputKinds.h"
#include "framework/ShiftCodes.h"
#include "framework/TChildShader.h"
#include "platform/kit/MCTypes.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TVector2.h"

struct ShadingIn;

// The mixing both range mixers share: a control child's value becomes a
// control percent (optionally shifted by a second child), and every range
// child whose percent range holds it contributes, faded towards the edges of
// its range when blending is on. Each mixer states what it adds and how it
// averages; both blocks hold the mixing settings as one TRangeMixing, which
// the steps read.

inline constexpr std::size_t kMixerChildCount = 12;
inline constexpr std::size_t kControlChild = 0;
inline constexpr std::size_t kShiftChild = 1;
inline constexpr std::size_t kFirstRangeChild = 2;
inline constexpr std::size_t kRangeCount = kMixerChildCount - kFirstRangeChild;

using TMixerRanges = std::array<TVector2, kRangeCount>;
using TMixerChildren = std::array<TMCCountedPtr<IHostParameterComponent>, kMixerChildCount>;

inline constexpr uint32 kRangesAsEntered = MakeFourCC("MADI");
inline constexpr uint32 kRangesSpread = MakeFourCC("AUDI");

// Ten ranges of ten percent each: (0, 10), (10, 20) ... (90, 100).
constexpr TMixerRanges DefaultMixerRanges()
{
  TMixerRanges ranges{};
  for (std::size_t k = 0; k < kRangeCount; ++k)
    ranges[k] = {static_cast<real32>(10 * k), static_cast<real32>(10 * k + 10)};
  return ranges;
}

// The mixing settings both range mixers' blocks hold, at offset 8 in
// Super_mixer's and 4 in Super_mixer_top's:
//
// | field             | type        | meaning                                                      | default     |
// |-------------------|-------------|--------------------------------------------------------------|-------------|
// | fRanges           | 10 × vector | percent range (low, high) of range children 2 to 11          | (10k, 10k+10) |
// | fBlend            | bool        | fade towards the range edges; switches averaging off         | false       |
// | fLinearBlend      | bool        | the fade is linear instead of a cosine                       | false       |
// | fFallbackLast     | bool        | child 11 matches when no other child did                     | false       |
// | fBlendWidth       | int32       | fade width, percent of the range's width                     | 10          |
// | fRangeLayout      | code        | "MADI": as entered; "AUDI": spread over present children     | "MADI"      |
// | fShiftAmplitude   | int32       | shift amplitude in percent points                            | 10          |
// | fColorGreyPercent | int32       | trunc(100 × luminance) of fColorParam, derived               | 0           |
// | fColorParam       | RGBA        | a colour, only compared and greyed                           | (0, 0, 0, 0)|
// | fBypass           | bool        | pass the control child's colour through                      | false       |
struct TRangeMixing
{
  TMixerRanges fRanges = DefaultMixerRanges();
  bool fBlend = false;
  bool fLinearBlend = false;
  bool fFallbackLast = false;
  int32 fBlendWidth = 10;
  uint32 fRangeLayout = kRangesAsEntered;
  int32 fShiftAmplitude = 10;
  int32 fColorGreyPercent = 0;
  TMCColorRGBA fColorParam;
  bool fBypass = false;

  // A block compares its children between these two: SameRanges compares
  // fRangeLayout, then fRanges; SameSettings the other fields, in the order
  // they are declared.
  bool SameRanges(const TRangeMixing& other) const;
  bool SameSettings(const TRangeMixing& other) const;
};

static_assert(sizeof(TRangeMixing) == 120);
static_assert(alignof(TRangeMixing) == 4);
static_assert(std::is_standard_layout_v<TRangeMixing>);
static_assert(offsetof(TRangeMixing, fRanges) == 0);
static_assert(offsetof(TRangeMixing, fBlend) == 80);
static_assert(offsetof(TRangeMixing, fLinearBlend) == 81);
static_assert(offsetof(TRangeMixing, fFallbackLast) == 82);
static_assert(offsetof(TRangeMixing, fBlendWidth) == 84);
static_assert(offsetof(TRangeMixing, fRangeLayout) == 88);
static_assert(offsetof(TRangeMixing, fShiftAmplitude) == 92);
static_assert(offsetof(TRangeMixing, fColorGreyPercent) == 96);
static_assert(offsetof(TRangeMixing, fColorParam) == 100);
static_assert(offsetof(TRangeMixing, fBypass) == 116);

// How the cosine fade takes its sine: the colour mixer forms the argument in
// double, rounds it to real32 and takes the sine in single precision; the
// full-shading mixer stays in double throughout.
enum class FadeSine
{
  SinglePrecision,
  DoublePrecision
};

struct TFadeShape
{
  int32 blendWidth;
  bool linear;
  FadeSine sine;
};

struct TFade
{
  real32 weight;
  // How far into the fade the percent lies: 0 at its inner end, 1 at the bound.
  real32 edgeFraction;
};

// A control value of at most 1 as a percent; above 1 (or not a number) the
// last control percent is used again.
real32 ControlPercent(real32 controlValue, real32 lastControl);

// The percent moved by amplitude × (shift − 0.5), in double, held to 0..100.
real32 ShiftedPercent(real32 percent, int32 amplitude, real32 shift);

// Whether `percent` lies within the range, both bounds included.
bool InRange(const TVector2& range, real32 percent);

// The weight of a child whose range holds `percent`: 1 in the middle, falling
// to 0 at a bound over the last blendWidth percent of the range's width. A
// bound at 0 or 100 does not fade; a fade with no width has nothing to fade
// over and keeps the weight 1.
TFade FadeOf(const TVector2& range, real32 percent, const TFadeShape& shape);

// Spreads 0..100 evenly over the ranges of the present children, in order;
// the ranges of absent children keep their values.
void SpreadRanges(TMixerRanges& ranges, const std::array<bool, kRangeCount>& present);

// trunc(100 × luminance) of a colour, in double precision; not a number or
// a grey beyond int32 gives the lowest int32, as TruncateToInt32 does.
int32 ColorGreyPercent(const TMCColorRGBA& color);

class RangeMixer
{
public:
  // `controlRead`: how the control and shift children are read.
  RangeMixer(const ChildReadRule& controlRead, FadeSine fadeSine) : fControlRead(controlRead), fFadeSine(fadeSine) {}

  // Acquires the twelve children, resets the last control percent, spreads
  // the ranges when the settings ask for it and derives the grey percent.
  // Answers 1 when a child's query failed, else 0.
  MCErr ParametersChanged(TRangeMixing& mixing, const TMixerChildren& children);

  // The control percent of this evaluation, remembered as the last one;
  // none without a control child or when it gives neither colour nor value.
  // `controlMode` "SHMX" shifts it by the shift child.
  std::optional<real32> TakeControlPercent(uint32 controlMode, const TRangeMixing& mixing, bool& fullArea,
                                           ShadingIn& shadingIn);

  // Calls contribute(child, weight) for every range child the control
  // percent selects, in order; answers how many matched.
  template <class Contribute>
  int32 MixRanges(const TRangeMixing& mixing, real32 percent, Contribute&& contribute) const;

  // Adds a child's colour × weight (all four channels) or its value × weight
  // (red, green and blue); a child of neither kind adds nothing.
  void AddColorOrValue(TMCColorRGBA& into, const TChildShader& child, real32 weight, bool& fullArea,
                       ShadingIn& shadingIn);

  // The bypass: the control child's colour into `into`, whatever the child
  // offers. Without a control child "Bad Pointer" is reported, nothing is
  // called and the answer is false.
  bool PassControlColor(TMCColorRGBA& into, bool& fullArea, ShadingIn& shadingIn);

  const TChildShader& Child(std::size_t index) const { return fChildShaders[index]; }
  bool HasRangeChild() const;

private:
  std::array<bool, kRangeCount> PresentRangeChildren() const;
  real32 ReadShift(bool& fullArea, ShadingIn& shadingIn);

  const ChildReadRule fControlRead;
  const FadeSine fFadeSine;

  // Acquired by ParametersChanged.
  std::array<TChildShader, kMixerChildCount> fChildShaders;
  // A colour child that writes nothing gives the colour left here last.
  TMCColorRGBA fScratchColor;
  // A control value above 1 repeats the last control percent.
  real32 fLastControl = 0;
};

template <class Contribute>
int32 RangeMixer::MixRanges(const TRangeMixing& mixing, real32 percent, Contribute&& contribute) const
{
  constexpr std::size_t kFallbackChild = kMixerChildCount - 1;
  int32 matches = 0;
  for (std::size_t i = kFirstRangeChild; i < kMixerChildCount; ++i)
  {
    const TChildShader& child = fChildShaders[i];
    if (!child)
      continue;
    const TVector2& range = mixing.fRanges[i - kFirstRangeChild];
    const bool inRange = InRange(range, percent);
    const bool asFallback = !inRange && matches == 0 && mixing.fFallbackLast && i == kFallbackChild;
    if (!inRange && !asFallback)
      continue;
    real32 weight = 1.0f;
    // A fallback lies outside its own range by definition: it shows unfaded.
    if (mixing.fBlend && inRange)
      weight = FadeOf(range, percent, {mixing.fBlendWidth, mixing.fLinearBlend, fFadeSine}).weight;
    ++matches;
    contribute(child, weight);
  }
  return matches;
}
