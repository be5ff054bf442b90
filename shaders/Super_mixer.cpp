/*
 * Super_mixer's colour evaluation clears red, green, blue and fullArea, then takes one of three
 * paths: the bypass hands over the control child's colour, "ADMD" adds children 2 to 11
 * unweighted, and "MXMD" lets the RangeMixer pick children by control percent. Matches are then
 * averaged unless blending is on.
 */
#include "shaders/Super_mixer.h"

#include <optional>

#include "framework/ShadingIn.h"

bool TSuperMixerParameters::SameAs(const TSuperMixerParameters& other) const
{
  using Block = TSuperMixerParameters;
  // Compares the modes, then the ranges, then the children, then the remaining settings, stopping
  // at the first difference.
  return SameFields(*this, other, &Block::fControlMode, &Block::fMixMode) && fMixing.SameRanges(other.fMixing) &&
         SameFields(*this, other, &Block::fShaders) && fMixing.SameSettings(other.fMixing);
}

Super_mixer::Super_mixer()
{
  fParameters.fMixing.fColorGreyPercent = ColorGreyPercent(fParameters.fMixing.fColorParam);
}

MCErr Super_mixer::ParametersChanged()
{
  return fMixer.ParametersChanged(fParameters.fMixing, fParameters.fShaders);
}

real32 Super_mixer::EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  // Alpha keeps what the caller gave; added colours sum into it.
  color.R = color.G = color.B = 0;
  fullArea = false;
  if (fParameters.fMixing.fBypass)
    return fMixer.PassControlColor(color, fullArea, shadingIn) ? 1.0f : 0.0f;
  if (fParameters.fMixMode == TSuperMixerParameters::kAddAll)
    return AddEveryChild(color, fullArea, shadingIn);
  if (fParameters.fMixMode == TSuperMixerParameters::kMixByRanges)
    return MixByRanges(color, fullArea, shadingIn);
  // A mix mode of neither code leaves black and answers 1.
  return 1.0f;
}

real32 Super_mixer::AddEveryChild(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  for (std::size_t i = kFirstRangeChild; i < kMixerChildCount; ++i)
    fMixer.AddColorOrValue(color, fMixer.Child(i), 1.0f, fullArea, shadingIn);
  return 1.0f;
}

real32 Super_mixer::MixByRanges(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  const std::optional<real32> percent =
    fMixer.TakeControlPercent(fParameters.fControlMode, fParameters.fMixing, fullArea, shadingIn);
  if (!percent)
    return 0.0f;
  const int32 matches = fMixer.MixRanges(fParameters.fMixing, *percent, [&](const TChildShader& child, real32 weight) {
    fMixer.AddColorOrValue(color, child, weight, fullArea, shadingIn);
  });
  // Blended children carry their own weights; unblended ones are averaged.
  // Alpha is a sum of the matched children's alphas and stays so.
  if (matches > 1 && !fParameters.fMixing.fBlend)
  {
    // Example: three matches with red 0.3, 0.6 and 0.9 sum to 1.8, which averages to 0.6.
    const auto count = static_cast<real32>(matches);
    color.R /= count;
    color.G /= count;
    color.B /= count;
  }
  return 1.0f;
}
