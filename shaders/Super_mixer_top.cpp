/*
 * Mixes the full shading records of range children picked by a control percent. ParametersChanged
 * lets the RangeMixer acquire the children and caches whether any range child exists.
 * EvaluateShading either passes the control colour through on bypass, or takes the percent and
 * lets MixRanges call Accumulate once per matched child with its weight. Accumulate then sums
 * these into one record.
 */
#include "shaders/Super_mixer_top.h"

#include <optional>

#include "framework/ShadingIn.h"
#include "framework/ShadingOut.h"

bool TSuperMixerTopParameters::SameAs(const TSuperMixerTopParameters& other) const
{
  using Block = TSuperMixerTopParameters;
  // The && stops at the first difference, so settings are compared only after mode, ranges and
  // children agree.
  return SameFields(*this, other, &Block::fControlMode) && fMixing.SameRanges(other.fMixing) &&
         SameFields(*this, other, &Block::fShaders) && fMixing.SameSettings(other.fMixing);
}

Super_mixer_top::Super_mixer_top()
{
  // The grey percent is derived from the default colour parameter, so it is valid before any
  // parameter change.
  fParameters.fMixing.fColorGreyPercent = ColorGreyPercent(fParameters.fMixing.fColorParam);
}

MCErr Super_mixer_top::ParametersChanged()
{
  const MCErr answered = fMixer.ParametersChanged(fParameters.fMixing, fParameters.fShaders);
  // Cached so that EvaluateShading can skip mixing when there is nothing to mix.
  fHasRangeChild = fMixer.HasRangeChild();
  return answered;
}

MCErr Super_mixer_top::EvaluateShading(ShadingOut& out, ShadingIn& shadingIn)
{
  // The children share this flag in place of a caller's; nothing reads it.
  bool fullArea = false;
  if (fParameters.fMixing.fBypass)
    return PassControlThrough(out, fullArea, shadingIn);
  const std::optional<real32> percent =
    fMixer.TakeControlPercent(fParameters.fControlMode, fParameters.fMixing, fullArea, shadingIn);
  // Returning 0 here leaves `out` unwritten.
  if (!percent || !fHasRangeChild)
    return 0;

  ShadingOut accumulated;
  // Cleared because every matched child adds into it.
  accumulated.Clear();
  const int32 matches = fMixer.MixRanges(fParameters.fMixing, *percent, [&](const TChildShader& child, real32 weight) {
    Accumulate(accumulated, child, weight, fullArea, shadingIn);
  });
  // Unblended matches are averaged over the whole record, alpha included.
  if (matches > 1 && !fParameters.fMixing.fBlend)
    accumulated *= static_cast<real32>(1.0 / matches);
  out = accumulated;
  return 1;
}

MCErr Super_mixer_top::PassControlThrough(ShadingOut& out, bool& fullArea, ShadingIn& shadingIn)
{
  if (!fMixer.PassControlColor(out.fColor, fullArea, shadingIn))
    return 0;
  shadingIn.fResultMask = 0;
  return 1;
}

void Super_mixer_top::Accumulate(ShadingOut& accumulated, const TChildShader& child, real32 weight, bool& fullArea,
                                 ShadingIn& shadingIn)
{
  // A child without full shading adds only its colour or value, and leaves the result mask alone.
  if (!child.Offers(kOutputShading))
  {
    fMixer.AddColorOrValue(accumulated.fColor, child, weight, fullArea, shadingIn);
    return;
  }
  ShadingOut fetch;
  child->EvaluateShading(fetch, shadingIn);
  fetch *= weight;
  // The third colour carries the weight squared.
  fetch.fColor3 *= weight;
  accumulated += fetch;
  shadingIn.fResultMask = kFullShadingResult;
}
