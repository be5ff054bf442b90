#include "fresnel/SpectralColor.h"

#include "fresnel/ColorConversions.h"
#include "fresnel/GamutBoundarySearch.h"
#include "fresnel/Illuminant.h"

namespace {

// What the wavelength's colour is shifted by before it is converted: a step
// of a* and b* towards blue.
constexpr real64 kShiftA = -4.98;
constexpr real64 kShiftB = -38.84;

// The lightness from which the converted colour is blended in, and where it
// is taken alone.
constexpr real64 kBlendStart = 30.0;
constexpr real64 kBlendEnd = 45.0;
constexpr real64 kWhiteLightness = 100.0;

// The retry's step to a shorter wavelength, in nm.
constexpr real64 kRetryStep = 0.01;

TGamutHit SearchWavelength(TColorSearchState& state, TColorSystem illuminantSystem, TColorSystem workingSystem,
                           real32 wavelength, TIlluminant illuminant, real32 factor, int32 depth)
{
  const TColorXYZ light = MonochromaticXYZ(wavelength, illuminant);
  state.fSearchHit = false;
  const TColorXYZ adapted = BradfordAdapt(illuminantSystem, workingSystem, XYZToxyY(light));
  return FindGamutBoundary(state, workingSystem, adapted, factor, 0, 0, depth);
}

TColorLab Shifted(TColorLab colour)
{
  return {colour.L, static_cast<real32>(static_cast<real64>(colour.a) + kShiftA),
          static_cast<real32>(static_cast<real64>(colour.b) + kShiftB)};
}

// The working RGB of a CIELAB colour relative to the illuminant white.
// Black has no chromaticity; its y of 0 converts to RGB 0.
TMCColorRGB ToWorkingRGB(const TColorSearchState& state, const TColorSystem& workingSystem, TColorLab colour)
{
  const TColorXYZ white = xyYToXYZ({state.fWhiteX, state.fWhiteY, 1.0f});
  return XYZToRGB(workingSystem, workingSystem, XYZToxyY(LabToXYZ(colour, white)));
}

real32 Blend(real32 to, real32 from, real64 share)
{
  return static_cast<real32>(share * to + (1 - share) * from);
}

TMCColorRGB Blend(const TMCColorRGB& to, const TMCColorRGB& from, real64 share)
{
  return {Blend(to.R, from.R, share), Blend(to.G, from.G, share), Blend(to.B, from.B, share)};
}

} // namespace

TSpectralColor SpectralColor(TColorSearchState& state, TColorSystem illuminantSystem, TColorSystem workingSystem,
                             real32 wavelength, TIlluminant illuminant, real32 factor, int32 depth)
{
  TGamutHit hit = SearchWavelength(state, illuminantSystem, workingSystem, wavelength, illuminant, factor, depth);
  if (!state.fSearchHit) {
    const auto shorter = static_cast<real32>(static_cast<real64>(wavelength) - kRetryStep);
    hit = SearchWavelength(state, illuminantSystem, workingSystem, shorter, illuminant, factor, depth);
  }
  return ShadeByLightness(state, workingSystem, hit);
}

TSpectralColor ShadeByLightness(TColorSearchState& state, TColorSystem workingSystem, const TGamutHit& hit)
{
  const TMCColorRGB faceRGB = FaceRGB(hit);
  const real64 lightness = hit.fLab.L;
  TColorLab lab = hit.fLab;
  TMCColorRGB rgb = faceRGB;
  if ((lightness > kBlendEnd && lightness <= kWhiteLightness) || !state.fSearchHit) {
    lab = Shifted(lab);
    rgb = ToWorkingRGB(state, workingSystem, lab);
  } else if (lightness >= kBlendStart && lightness <= kBlendEnd) {
    lab = Shifted(lab);
    const real64 share = (lightness - kBlendStart) / (kBlendEnd - kBlendStart);
    rgb = Blend(ToWorkingRGB(state, workingSystem, lab), faceRGB, share);
  }
  state.fSpectralRGB = rgb;
  state.fSpectralLab = lab;
  return {faceRGB, lab};
}
