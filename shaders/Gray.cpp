/*
 * Greys a child shader's colour, either by luminance or by an HSL shift that adds a saturation
 * percentage and per-hue-region gains. ParametersChanged acquires the child and caches the flags
 * and the gains as fractions, so it has to run before any evaluation reads them. EvaluateColor
 * greys one colour read from the child. EvaluateShading asks the child for full shading and greys
 * only the flagged colours through GreyChannels, which chooses luminance or GraySaturate by mode.
 */
#include "shaders/Gray.h"

#include <algorithm>
#include <cmath>

#include "framework/Luminance.h"
#include "framework/Percent.h"
#include "framework/ShadingIn.h"
#include "framework/ShadingOut.h"
#include "platform/kit/TMCColorHLS.h"

namespace {

bool IsDarkHalf(real32 lightness)
{
  // Exactly 0.5 counts as the dark half, so both the saturation divisor and m2 take their max +
  // min forms there.
  return static_cast<real64>(lightness) <= 0.5;
}

} // namespace

bool TGrayParameters::SameAs(const TGrayParameters& other) const
{
  return SameFields(*this, other, &TGrayParameters::fSaturation, &TGrayParameters::fRedGain,
                    &TGrayParameters::fGreenGain, &TGrayParameters::fBlueGain, &TGrayParameters::fMode,
                    &TGrayParameters::fShader);
}

MCErr Gray::ParametersChanged()
{
  // The child's answer is returned only after the flags and factors are cached, so they are
  // refreshed even when acquiring fails.
  const MCErr answered = AcquireChild(fChildShader, fParameters.fShader);
  fGreyColor = fParameters.fGreyColor;
  fGreyColor3 = fParameters.fGreyColor3;
  fGreyColor2 = fParameters.fGreyColor2;
  fGreyColor4 = fParameters.fGreyColor4;
  // Gains are percent; the hue regions add them as fractions.
  fRedFactor = FractionFromPercent(fParameters.fRedGain);
  fGreenFactor = FractionFromPercent(fParameters.fGreenGain);
  fBlueFactor = FractionFromPercent(fParameters.fBlueGain);
  return answered;
}

real32 Gray::EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  fullArea = false;
  // Alpha keeps the caller's value unless the grey mode's colour reading replaces it; without a
  // child, grey mode answers weight 0 with black RGB.
  color.R = color.G = color.B = 0;
  if (InGreyMode())
  {
    if (!fChildShader)
      return 0.0f;
    const ChildReading reading = fChildShader.Read(kColorThenValue, fScratchColor, fullArea, shadingIn);
    if (reading.source == ChildReading::Source::Color)
      color.A = fScratchColor.A;
    color.R = color.G = color.B = reading.value;
    return 1.0f;
  }
  // In HSL mode a missing child, or one that offers no colour, still answers weight 1 with black
  // RGB.
  if (!fChildShader || !fChildShader.Offers(kOutputColor))
    return 1.0f;
  fChildShader->EvaluateColor(fScratchColor, fullArea, shadingIn);
  color = GraySaturate(fScratchColor);
  return 1.0f;
}

MCErr Gray::EvaluateShading(ShadingOut& result, ShadingIn& shadingIn)
{
  if (!fChildShader || !fChildShader.Offers(kOutputShading))
    return 1;
  fChildShader->EvaluateShading(result, shadingIn);
  shadingIn.fResultMask = kFullShadingResult;
  if (fGreyColor)
    GreyChannels(result.fColor);
  if (fGreyColor3)
    GreyChannels(result.fColor3);
  if (fGreyColor2)
    GreyChannels(result.fColor2);
  if (fGreyColor4)
    GreyChannels(result.fColor4);
  return 1;
}

template <class Color>
void Gray::GreyChannels(Color& color) const
{
  if (InGreyMode())
  {
    const real32 grey = Luminance(color);
    color.R = color.G = color.B = grey;
    return;
  }
  // Alpha is passed as 0 and then dropped: only R, G and B are written back.
  const TMCColorRGBA saturated = GraySaturate(TMCColorRGBA{color.R, color.G, color.B, 0});
  color.R = saturated.R;
  color.G = saturated.G;
  color.B = saturated.B;
}

TMCColorRGBA Gray::GraySaturate(const TMCColorRGBA& color) const
{
  const real32 red = color.R;
  const real32 green = color.G;
  const real32 blue = color.B;
  // A channel that is not a number leaves no hue to shift.
  if (std::isnan(red) || std::isnan(green) || std::isnan(blue))
    return color;

  const real32 maximum = std::max({red, green, blue});
  const real32 minimum = std::min({red, green, blue});
  const real32 lightness = (maximum + minimum) / 2;
  // A grey has no saturation to raise.
  if (maximum == minimum)
    return TMCColorRGBA{lightness, lightness, lightness, color.A};

  const real32 spread = maximum - minimum;
  // Example: (0.8, 0.4, 0.2) has max 0.8, min 0.2 and lightness 0.5, so the divisor is 1.0 and the
  // saturation is 0.6.
  const real32 divisor = IsDarkHalf(lightness) ? maximum + minimum : 2 - maximum - minimum;
  // Channels outside [0, 1] can bring the divisor to zero: the colour is then
  // as saturated as it gets.
  const real32 saturation = divisor == 0 ? 1.0f : spread / divisor;
  real32 hue = 0;
  // Ties go to red, then green. In the example red is largest, so hue = 60 × (0.4 − 0.2) / 0.6 =
  // 20.
  if (red == maximum)
    hue = 60 * (green - blue) / spread;
  else if (green == maximum)
    hue = 60 * (2 + (blue - red) / spread);
  else
    hue = 60 * (4 + (red - green) / spread);
  if (hue < 0)
    hue += 360;

  real32 shifted = saturation + fParameters.fSaturation / 100;
  const real32 r = fRedFactor;
  const real32 g = fGreenFactor;
  const real32 b = fBlueFactor;
  // Each of the six 60° regions adds one gain in full plus a linear share of its neighbour's. Hue
  // 20 adds r + g / 3, and a boundary such as 60 belongs to the lower region.
  if (hue >= 0 && hue <= 60)
    shifted += r + (hue / 60) * g;
  else if (hue > 60 && hue <= 120)
    shifted += g + ((60 - (hue - 60)) / 60) * r;
  else if (hue > 120 && hue <= 180)
    shifted += g + ((hue - 120) / 60) * b;
  else if (hue > 180 && hue <= 240)
    shifted += b + ((60 - (hue - 180)) / 60) * g;
  else if (hue > 240 && hue <= 300)
    shifted += b + ((hue - 240) / 60) * r;
  else if (hue > 300 && hue <= 360)
    shifted += r + ((60 - (hue - 300)) / 60) * b;

  if (shifted < 0)
    shifted = 0;
  if (shifted == 0)
    return TMCColorRGBA{lightness, lightness, lightness, color.A};

  // With zero gains the example keeps shifted at 0.6, giving m2 = 0.5 × 1.6 = 0.8 and m1 = 0.2,
  // which are its own largest and smallest channels.
  const real32 m2 = IsDarkHalf(lightness) ? lightness * (1 + shifted) : lightness + shifted - lightness * shifted;
  const real32 m1 = 2 * lightness - m2;
  return TMCColorRGBA{HueToChannel(m1, m2, hue + 120), HueToChannel(m1, m2, hue), HueToChannel(m1, m2, hue - 120),
                      color.A};
}
