// The Fresnel shader's recomputation: what ParametersChanged derives from
// the block, each step run only when the inputs it depends on changed.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "fresnel/ColorConversions.h"
#include "fresnel/CorrelatedColorTemperature.h"
#include "fresnel/Fresnel.h"
#include "fresnel/FresnelOptics.h"
#include "fresnel/GamutBoundarySearch.h"
#include "fresnel/Illuminant.h"
#include "fresnel/MaterialPresets.h"
#include "fresnel/SpectralColor.h"
#include "fresnel/TColorSearchState.h"
#include "fresnel/TransferCurve.h"
#include "platform/kit/TMCColorHLS.h"

namespace {

bool IsTemperaturePreset(int32 preset)
{
  return preset >= 1 && preset < kEnteredTemperature;
}

// The kelvin of a preset from 1 to 14.
real32 PresetTemperature(int32 preset)
{
  return kTemperaturePresets.at(static_cast<std::size_t>(preset));
}

// The one colour system the shader computes and shows its colours in. Its
// white has Y = 1, and so has every illuminant white taken from it.
constexpr const TColorSystem& kSRGBSystem = TColorSystem::kSRGB;
static_assert(kSRGBSystem.fWhite.Y == 1);

// How deep the gamut searches of the illuminant and of the wavelength go.
constexpr int32 kSearchDepth = 7;
// The illuminant's colour is searched towards half its lightness, the
// wavelength's towards 0.9 of it.
constexpr real32 kIlluminantLightnessFactor = 0.5f;
constexpr real32 kSpectralFactor = 0.9f;

// How far the wavelength must move before its colour is taken again.
constexpr real64 kWavelengthTolerance = 0.001;

// The extinction of medium 2 disperses about the wavelength mirrored at the
// sodium d line, 589.3 nm.
constexpr real64 kMirrorWavelength = 1178.6;

// Moves a slider's offset into a value of medium 2: a value typed by the
// user becomes the new base with a zero offset; an offset moved alone is
// added to the base kept from before. Before the first recomputation there
// is no previous value, and every value counts as typed, one that is not a
// number too.
void SettleOffset(real32& value, real32& offset, real32& base, real32 previousValue, real32 previousOffset,
                  bool firstRecomputation)
{
  if (firstRecomputation || Differs(value, previousValue))
  {
    offset = 0;
    base = value;
  }
  if (Differs(offset, previousOffset))
    value = base + offset;
}

// The dispersion of the extinction follows that of the index in proportion
// k / n; without an index there is nothing to follow.
real32 ExtinctionDispersion(const TFresnelParameters& block)
{
  if (block.fIndex2 == 0)
    return 0;
  const real64 coefficient = static_cast<real64>(block.fExtinction2) / block.fIndex2 * block.fDispersion;
  // Beyond single precision the dispersion model would meet infinity less
  // infinity; the largest coefficient already gives an infinite extinction.
  constexpr real64 kLargest = std::numeric_limits<real32>::max();
  return static_cast<real32>(std::clamp(coefficient, -kLargest, kLargest));
}

TFresnelMedia MediaOf(const TFresnelParameters& block)
{
  return {block.fIndex1,
          block.fExtinction1,
          block.fPermeability1,
          block.fIndex2AtWavelength,
          block.fExtinction2AtWavelength,
          block.fPermeability2};
}

real32 FiniteOrZero(real32 value)
{
  return std::isfinite(value) ? value : 0.0f;
}

} // namespace

template <class Search>
auto Fresnel::WithSearchState(Search search)
{
  TColorSearchState state{.fWhiteX = fParameters.fWhiteX,
                          .fWhiteY = fParameters.fWhiteY,
                          .fSpectralRGB = fSpectralRGB,
                          .fSpectralLab = fSpectralLab};
  const auto result = search(state);
  fSpectralRGB = state.fSpectralRGB;
  fSpectralLab = state.fSpectralLab;
  return result;
}

// Nothing but the child when no input changed.
MCErr Fresnel::ParametersChanged()
{
  if (fPrevious.AnyChanged(fParameters))
  {
    TakeEnteredTemperature();
    TakeTemperaturePreset();
    UpdateWavelengthColor();
    UpdateMediumTwoBases();
    UpdateOptics();
    UpdateOutputTint();
    fPrevious = TFresnelPrevious::Of(fParameters);
  }
  return AcquireChild(fChildShader, fParameters.fShader);
}

// A temperature typed while the preset stayed: it becomes the illuminant,
// a blackbody of that temperature.
void Fresnel::TakeEnteredTemperature()
{
  if (!Differs(fParameters.fTemperature, fPrevious.Value<&TFresnelParameters::fTemperature>()) ||
      fParameters.fTemperaturePreset != fPrevious.Value<&TFresnelParameters::fTemperaturePreset>())
    return;
  fParameters.fTemperaturePreset = kEnteredTemperature;
  fCustomTemperature = true;
  TakeIlluminant(fParameters.fTemperature);
  UpdateIlluminantColor();
}

// A preset chosen: D65 tilted to the preset's temperature, whose white then
// gives the temperature shown. Choosing the entered-temperature preset
// itself makes the temperature as it stands the illuminant's.
void Fresnel::TakeTemperaturePreset()
{
  const int32 preset = fParameters.fTemperaturePreset;
  const int32 previous = fPrevious.Value<&TFresnelParameters::fTemperaturePreset>();
  if (preset == previous)
    return;
  if (preset == kEnteredTemperature)
  {
    fCustomTemperature = true;
    return;
  }
  if (!IsTemperaturePreset(preset) || !(IsTemperaturePreset(previous) || previous == kEnteredTemperature))
    return;
  fCustomTemperature = false;
  TakeIlluminant(PresetTemperature(preset));
  CorrelatedColorTemperature(WhiteXYZ(fIlluminantSystem.fWhite), fParameters.fTemperature);
  UpdateIlluminantColor();
}

// The illuminant of a temperature, of the kind fCustomTemperature says, and
// its white.
void Fresnel::TakeIlluminant(real32 temperature)
{
  fIlluminantSystem = IlluminantWhitePoint(kSRGBSystem, {temperature, fCustomTemperature});
  fParameters.fWhiteX = fIlluminantSystem.fWhite.x;
  fParameters.fWhiteY = fIlluminantSystem.fWhite.y;
}

// The illuminant's white as a colour of the working system: its CIELAB
// against the working white, brought into the gamut towards half its
// lightness.
void Fresnel::UpdateIlluminantColor()
{
  const TColorXYZ white = WhiteXYZ(fIlluminantSystem.fWhite);
  const TColorLab illuminantLab = XYZToLab(white, WhiteXYZ(kSRGBSystem.fWhite));
  const TGamutHit hit = WithSearchState([&](TColorSearchState& state) {
    state.fIlluminantSearch = true;
    // The search takes the white at Y = 1, as the illuminant's white stands.
    return FindGamutBoundary(state, kSRGBSystem, white, kIlluminantLightnessFactor, illuminantLab.a,
                             illuminantLab.b, kSearchDepth);
  });
  fParameters.fIlluminantColor = EncodeRGB(kSRGBSystem, FaceRGB(hit));
}

// An entered temperature, or one whose preset has no table entry, is
// taken as it stands.
real32 Fresnel::IlluminantTemperature() const
{
  const int32 preset = fParameters.fTemperaturePreset;
  if (fCustomTemperature || !IsTemperaturePreset(preset))
    return fParameters.fTemperature;
  return PresetTemperature(preset);
}

// The colour of light of the wavelength under the illuminant, shown in the
// working system; the white it is taken against stays the one last derived.
void Fresnel::UpdateWavelengthColor()
{
  if (!MovedBy(fParameters.fWavelength, fPrevious.Value<&TFresnelParameters::fWavelength>(), kWavelengthTolerance) &&
      !Differs(fParameters.fTemperature, fPrevious.Value<&TFresnelParameters::fTemperature>()) &&
      fParameters.fColorOutput == fPrevious.Value<&TFresnelParameters::fColorOutput>())
    return;
  fIlluminantSystem = IlluminantWhitePoint(kSRGBSystem, {IlluminantTemperature(), fCustomTemperature});
  const TSpectralColor colour = WithSearchState([&](TColorSearchState& state) {
    return SpectralColor(state, fIlluminantSystem, kSRGBSystem, fParameters.fWavelength,
                         {fParameters.fTemperature, fCustomTemperature}, kSpectralFactor, kSearchDepth);
  });
  fParameters.fSpectralLinear = colour.fRGB;
  fParameters.fSpectralColor = EncodeRGB(kSRGBSystem, colour.fRGB);
}

void Fresnel::UpdateMediumTwoBases()
{
  TFresnelParameters& block = fParameters;
  const TFresnelPrevious& previous = fPrevious;
  const bool first = !previous.HoldsBlock();
  SettleOffset(block.fIndex2, block.fIndex2Offset, fIndex2Base, previous.Value<&TFresnelParameters::fIndex2>(),
               previous.Value<&TFresnelParameters::fIndex2Offset>(), first);
  SettleOffset(block.fExtinction2, block.fExtinction2Offset, fExtinction2Base,
               previous.Value<&TFresnelParameters::fExtinction2>(),
               previous.Value<&TFresnelParameters::fExtinction2Offset>(), first);
  SettleOffset(block.fPermeability2, block.fPermeability2Offset, fPermeability2Base,
               previous.Value<&TFresnelParameters::fPermeability2>(),
               previous.Value<&TFresnelParameters::fPermeability2Offset>(), first);
}

// The media at the wavelength, the preset rows they match, and the tables
// of the chosen output; the other output's tables keep what they hold.
void Fresnel::UpdateOptics()
{
  TFresnelParameters& block = fParameters;
  if (!fPrevious.OpticsChanged(block))
    return;

  block.fIndex2AtWavelength = IndexAtWavelength(block.fWavelength, block.fIndex2, block.fDispersion);
  const auto mirrored = static_cast<real32>(kMirrorWavelength - static_cast<real64>(block.fWavelength));
  block.fExtinction2AtWavelength = IndexAtWavelength(mirrored, block.fExtinction2, ExtinctionDispersion(block));
  block.fPreset1 = FirstMatchingPreset(block.fIndex1, block.fExtinction1, block.fPermeability1);
  block.fPreset2 = FirstMatchingPreset({block.fIndex2, block.fExtinction2, block.fPermeability2, block.fDispersion});

  const TFresnelMedia media = MediaOf(block);
  if (block.fOutput == kFresnelTransmittance)
    FillCoefficientTables(media, TransmittanceS, TransmittanceP, fTables.fTransmittanceS, fTables.fTransmittanceP);
  else if (block.fOutput == kFresnelReflectance)
    FillCoefficientTables(media, ReflectanceS, ReflectanceP, fTables.fReflectanceS, fTables.fReflectanceP);
}

// The colour output shows the wavelength's hue, as saturated as the
// wavelength's colour is light, at every point.
void Fresnel::UpdateOutputTint()
{
  fOutputHue = FiniteOrZero(RGBToHLS(fSpectralRGB).H);
  fOutputSaturation = FiniteOrZero(fSpectralLab.L / 100);
}
