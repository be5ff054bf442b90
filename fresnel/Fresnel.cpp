#include "fresnel/Fresnel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <utility>

#include "framework/AngleGrey.h"
#include "framework/SceneLookup.h"
#include "framework/ShadingIn.h"
#include "framework/TMCException.h"
#include "fresnel/ColorConversions.h"
#include "fresnel/CorrelatedColorTemperature.h"
#include "fresnel/FresnelOptics.h"
#include "fresnel/GamutBoundarySearch.h"
#include "fresnel/Illuminant.h"
#include "fresnel/MaterialPresets.h"
#include "fresnel/SpectralColor.h"
#include "fresnel/TColorSearchState.h"
#include "fresnel/TransferCurve.h"
#include "platform/interfaces/IHostPart.h"
#include "platform/kit/MCResultCodes.h"
#include "platform/kit/TMCColorHLS.h"
#include "platform/kit/TMFValueAttribute.h"

namespace {

constexpr uint32 kReflectance = MakeFourCC("RSel");
constexpr uint32 kTransmittance = MakeFourCC("TSel");

// The kelvin of the temperature presets 1 to 14; 0 holds none. The step of
// 500 K holds up to preset 13 only.
constexpr std::array<real32, 15> kTemperaturePresets{0,    3000, 3500, 4000, 4500, 5000, 5500, 6000,
                                                     6500, 7000, 7500, 8000, 8500, 9000, 9300};
// The preset that marks a temperature the user entered.
constexpr int32 kEnteredTemperature = 15;

bool IsTemperaturePreset(int32 preset)
{
  return preset >= 1 && preset < kEnteredTemperature;
}

// The kelvin of a preset from 1 to 14.
real32 PresetTemperature(int32 preset)
{
  return kTemperaturePresets.at(static_cast<std::size_t>(preset));
}

// How deep the gamut searches of the illuminant and of the wavelength go.
constexpr int32 kSearchDepth = 7;
// The illuminant's colour is searched towards half its lightness.
constexpr real32 kIlluminantLightnessFactor = 0.5f;

// How far an input must move before the recomputation counts it as changed.
constexpr real64 kRealTolerance = 1e-6;
constexpr real64 kWavelengthTolerance = 0.001;

// The extinction of medium 2 disperses about the wavelength mirrored at the
// sodium d line, 589.3 nm.
constexpr real64 kMirrorWavelength = 1178.6;

// How far a block value moved from its previous value, in single
// precision. The host writes blocks unchecked: a value that is not a number
// has not moved from one that is not a number, so that it neither reopens
// the recomputation on every call, and is infinitely far from any number,
// so that it hides no later real change.
real64 Distance(real32 now, real32 before)
{
  if (std::isnan(now) || std::isnan(before))
    return std::isnan(now) == std::isnan(before) ? 0 : std::numeric_limits<real64>::infinity();
  return std::fabs(now - before);
}

bool Differs(real32 now, real32 before)
{
  return Distance(now, before) > 0;
}

bool MovedBy(real32 now, real32 before, real64 tolerance)
{
  return Distance(now, before) >= tolerance;
}

bool MovedBeyond(real32 now, real32 before, real64 tolerance)
{
  return Distance(now, before) > tolerance;
}

// The compare of two blocks: single-precision differences below 1e-6.
bool Close(real32 a, real32 b)
{
  return std::fabs(a - b) < kRealTolerance;
}

// The previous inputs before the first recomputation: no block value equals
// them, so that it runs every step.
TFresnelPrevious BeforeFirstRecomputation()
{
  constexpr real32 kNone = std::numeric_limits<real32>::quiet_NaN();
  TFresnelPrevious previous;
  for (real32* const value :
       {&previous.fIndex1, &previous.fExtinction1, &previous.fIndex2, &previous.fExtinction2,
        &previous.fPermeability1, &previous.fPermeability2, &previous.fSPercent, &previous.fIndex2Offset,
        &previous.fExtinction2Offset, &previous.fPermeability2Offset, &previous.fWavelength, &previous.fDispersion,
        &previous.fIndex2AtWavelength, &previous.fExtinction2AtWavelength, &previous.fTemperature})
    *value = kNone;
  previous.fPreset1 = kNoMaterialPreset;
  previous.fPreset2 = kNoMaterialPreset;
  previous.fTemperaturePreset = kEnteredTemperature;
  return previous;
}

// Moves a slider's offset into a value of medium 2: a value typed by the
// user becomes the new base with a zero offset; an offset moved alone is
// added to the base kept from before.
// Before the first recomputation there is no previous value, and every
// value counts as typed, one that is not a number too.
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

// Whether an input of the media, the wavelength, the polarisation or the
// chosen output changed.
bool OpticsChanged(const TFresnelPrevious& now, const TFresnelPrevious& before)
{
  for (const auto value :
       {&TFresnelPrevious::fIndex1, &TFresnelPrevious::fExtinction1, &TFresnelPrevious::fPermeability1,
        &TFresnelPrevious::fIndex2, &TFresnelPrevious::fExtinction2, &TFresnelPrevious::fPermeability2,
        &TFresnelPrevious::fIndex2Offset, &TFresnelPrevious::fExtinction2Offset,
        &TFresnelPrevious::fPermeability2Offset, &TFresnelPrevious::fWavelength, &TFresnelPrevious::fDispersion,
        &TFresnelPrevious::fIndex2AtWavelength, &TFresnelPrevious::fExtinction2AtWavelength,
        &TFresnelPrevious::fSPercent})
    if (MovedBy(now.*value, before.*value, kRealTolerance))
      return true;
  return now.fPreset1 != before.fPreset1 || now.fPreset2 != before.fPreset2 || now.fOutput != before.fOutput;
}

// The evaluation's camera and angle.
constexpr uint32 kShiftedAngle = MakeFourCC("SHMX");
constexpr std::string_view kRenderingCamera = "Rendering Camera";
// Where the camera is taken to stand when no element carries its name.
constexpr TVector3 kDefaultCameraPosition{30.46f, 30.46f, 31.2f};

// The angle between two vectors, neither normalised, in [0, pi]: above pi/2
// the camera sees the back of the surface. The cosine's numerator is
// rounded to single; the sine's square is kept from going below 0 where
// rounding leaves parallel vectors a hair apart.
real32 IncidenceAngle(const TVector3& toCamera, const TVector3& normal)
{
  const auto d = static_cast<real32>(DotProduct(toCamera, normal));
  const real64 product = SquaredLength(toCamera) * SquaredLength(normal);
  const real64 squaredSine = product - static_cast<real64>(d * d);
  const auto sine = static_cast<real32>(std::sqrt(std::fmax(squaredSine, 0.0)));
  return std::fabs(std::atan2(sine, d));
}

// The factor shown: at most 1, at least 0, and 0 when it is not a number.
real32 ClampedFactor(real32 factor)
{
  if (factor > 1)
    return 1;
  if (factor < 0 || std::isnan(factor))
    return 0;
  return factor;
}

real32 FiniteOrZero(real32 value)
{
  return std::isfinite(value) ? value : 0.0f;
}

// Editor parts and attributes.
constexpr uint32 kEditorTop = MakeFourCC("NTOP");
constexpr uint32 kDisplayPart = MakeFourCC("Diss");
constexpr uint32 kMaterial1Popup = MakeFourCC("PRS1");
constexpr uint32 kMaterial2Popup = MakeFourCC("PRS2");
constexpr uint32 kPartChanged = 3;
constexpr uint32 kPopupChosen = 5;

} // namespace

bool TFresnelParameters::SameAs(const TFresnelParameters& other) const
{
  return fCameraName == other.fCameraName && fAngleMode == other.fAngleMode && fShader == other.fShader &&
         fPreset1 == other.fPreset1 && fPreset2 == other.fPreset2 &&
         fTemperaturePreset == other.fTemperaturePreset && Close(fIndex1, other.fIndex1) &&
         Close(fExtinction1, other.fExtinction1) && Close(fIndex2, other.fIndex2) &&
         Close(fExtinction2, other.fExtinction2) && Close(fPermeability1, other.fPermeability1) &&
         Close(fPermeability2, other.fPermeability2) && Close(fSPercent, other.fSPercent) &&
         fOutput == other.fOutput && Close(fIndex2Offset, other.fIndex2Offset) &&
         Close(fExtinction2Offset, other.fExtinction2Offset) &&
         Close(fPermeability2Offset, other.fPermeability2Offset) && Close(fWavelength, other.fWavelength) &&
         Close(fDispersion, other.fDispersion) && Close(fIndex2AtWavelength, other.fIndex2AtWavelength) &&
         Close(fExtinction2AtWavelength, other.fExtinction2AtWavelength) && fColorOutput == other.fColorOutput &&
         Close(fTemperature, other.fTemperature);
}

TFresnelPrevious TFresnelPrevious::Of(const TFresnelParameters& block)
{
  return {block.fIndex1,
          block.fExtinction1,
          block.fIndex2,
          block.fExtinction2,
          block.fPermeability1,
          block.fPermeability2,
          block.fSPercent,
          block.fOutput,
          block.fIndex2Offset,
          block.fExtinction2Offset,
          block.fPermeability2Offset,
          block.fWavelength,
          block.fDispersion,
          block.fIndex2AtWavelength,
          block.fExtinction2AtWavelength,
          block.fPreset1,
          block.fPreset2,
          block.fTemperaturePreset,
          block.fColorOutput,
          block.fTemperature};
}

Fresnel::Fresnel() : fPrevious(BeforeFirstRecomputation())
{
}

template <class Search>
auto Fresnel::WithSearchState(Search search)
{
  TColorSearchState state{fSearchHit,          fIlluminantSearch, fParameters.fWhiteX,
                          fParameters.fWhiteY, fSpectralRGB,      fSpectralLab};
  const auto result = search(state);
  fSearchHit = state.fSearchHit;
  fIlluminantSearch = state.fIlluminantSearch;
  fSpectralRGB = state.fSpectralRGB;
  fSpectralLab = state.fSpectralLab;
  return result;
}

// The recomputation: nothing but the child when no input changed.
MCErr Fresnel::ParametersChanged()
{
  if (InputsChanged())
  {
    TakeEnteredTemperature();
    TakeTemperaturePreset();
    UpdateWavelengthColor();
    UpdateMediumTwoBases();
    UpdateOptics();
    fPrevious = TFresnelPrevious::Of(fParameters);
    fRecomputed = true;
  }
  return AcquireChild(fChildShader, fParameters.fShader);
}

bool Fresnel::InputsChanged() const
{
  const TFresnelPrevious now = TFresnelPrevious::Of(fParameters);
  return OpticsChanged(now, fPrevious) || now.fTemperaturePreset != fPrevious.fTemperaturePreset ||
         now.fColorOutput != fPrevious.fColorOutput ||
         MovedBeyond(now.fTemperature, fPrevious.fTemperature, kRealTolerance);
}

// A temperature typed while the preset stayed: it becomes the illuminant,
// a blackbody of that temperature.
void Fresnel::TakeEnteredTemperature()
{
  if (!Differs(fParameters.fTemperature, fPrevious.fTemperature) ||
      fParameters.fTemperaturePreset != fPrevious.fTemperaturePreset)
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
  const int32 previous = fPrevious.fTemperaturePreset;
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
  CorrelatedColorTemperature(xyYToXYZ(fIlluminantSystem.fWhite), fParameters.fTemperature);
  UpdateIlluminantColor();
}

// The illuminant of a temperature, of the kind fCustomTemperature says, and
// its white.
void Fresnel::TakeIlluminant(real32 temperature)
{
  fIlluminantSystem = IlluminantWhitePoint(fSRGBSystem, {temperature, fCustomTemperature});
  fParameters.fWhiteX = fIlluminantSystem.fWhite.x;
  fParameters.fWhiteY = fIlluminantSystem.fWhite.y;
}

// The illuminant's white as a colour of the working system: its CIELAB
// against the working white, brought into the gamut towards half its
// lightness.
void Fresnel::UpdateIlluminantColor()
{
  const TColorXYZ white = xyYToXYZ(fIlluminantSystem.fWhite);
  fIlluminantLab = XYZToLab(white, xyYToXYZ(fSRGBSystem.fWhite));
  const TColorXYZ unitWhite = white.Y != 0 ? TColorXYZ{white.X / white.Y, white.Y / white.Y, white.Z} : white;
  const TGamutHit hit = WithSearchState([&](TColorSearchState& state) {
    state.fSearchHit = false;
    state.fIlluminantSearch = true;
    const TGamutHit found = FindGamutBoundary(state, fSRGBSystem, unitWhite, kIlluminantLightnessFactor,
                                              fIlluminantLab.a, fIlluminantLab.b, kSearchDepth);
    state.fIlluminantSearch = false;
    return found;
  });
  fParameters.fIlluminantColor = EncodeRGB(fSRGBSystem, FaceRGB(hit));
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
  if (!MovedBy(fParameters.fWavelength, fPrevious.fWavelength, kWavelengthTolerance) &&
      !Differs(fParameters.fTemperature, fPrevious.fTemperature) &&
      fParameters.fColorOutput == fPrevious.fColorOutput)
    return;
  fIlluminantSystem = IlluminantWhitePoint(fSRGBSystem, {IlluminantTemperature(), fCustomTemperature});
  const TSpectralColor colour = WithSearchState([&](TColorSearchState& state) {
    state.fSearchHit = false;
    return SpectralColor(state, fIlluminantSystem, fSRGBSystem, fParameters.fWavelength,
                         {fParameters.fTemperature, fCustomTemperature}, fSpectralFactor, kSearchDepth);
  });
  fParameters.fSpectralLinear = colour.fRGB;
  fParameters.fSpectralColor = EncodeRGB(fSRGBSystem, colour.fRGB);
}

void Fresnel::UpdateMediumTwoBases()
{
  TFresnelParameters& block = fParameters;
  const bool first = !fRecomputed;
  SettleOffset(block.fIndex2, block.fIndex2Offset, fIndex2Base, fPrevious.fIndex2, fPrevious.fIndex2Offset, first);
  SettleOffset(block.fExtinction2, block.fExtinction2Offset, fExtinction2Base, fPrevious.fExtinction2,
               fPrevious.fExtinction2Offset, first);
  SettleOffset(block.fPermeability2, block.fPermeability2Offset, fPermeability2Base, fPrevious.fPermeability2,
               fPrevious.fPermeability2Offset, first);
}

// The media at the wavelength, the preset rows they match, and the tables
// of the chosen output; the other output's tables keep what they hold.
void Fresnel::UpdateOptics()
{
  TFresnelParameters& block = fParameters;
  if (!OpticsChanged(TFresnelPrevious::Of(block), fPrevious))
    return;

  block.fIndex2AtWavelength = IndexAtWavelength(block.fWavelength, block.fIndex2, block.fDispersion);
  const auto mirrored = static_cast<real32>(kMirrorWavelength - static_cast<real64>(block.fWavelength));
  block.fExtinction2AtWavelength = IndexAtWavelength(mirrored, block.fExtinction2, ExtinctionDispersion(block));
  block.fPreset1 = FirstMatchingPreset(block.fIndex1, block.fExtinction1, block.fPermeability1);
  block.fPreset2 = FirstMatchingPreset({block.fIndex2, block.fExtinction2, block.fPermeability2, block.fDispersion});

  const TFresnelMedia media = MediaOf(block);
  if (block.fOutput == kTransmittance)
    FillCoefficientTables(media, TransmittanceS, TransmittanceP, fTables.fTransmittanceS, fTables.fTransmittanceP);
  else if (block.fOutput == kReflectance)
    FillCoefficientTables(media, ReflectanceS, ReflectanceP, fTables.fReflectanceS, fTables.fReflectanceP);
}

// Editor events: the display part's attributes, a slider's value shown in
// its text part, a material chosen in a preset popup. A part that is
// missing only skips what would have been done to it.
MCErr Fresnel::HandleEvent(uint32 message, IMCUnknown* source, void* /*data*/)
{
  const TMCCountedPtr<IHostPart> part = QueryInterfaceOf<IHostPart>(source);
  if (!part)
    throw TMCException(MC_E_NO_HOST_INTERFACE, "Fresnel", 340);
  const uint32 partId = part->GetPartID();
  TMCCountedPtr<IHostPart> top;
  part->FindParentPartByID(top, kEditorTop);

  if (message == kPartChanged && partId == kDisplayPart)
    SetDisplayAttributes(*part);
  else if (message == kPartChanged)
    ShowSliderValue(top.Get(), partId);
  else if (message == kPopupChosen && (partId == kMaterial1Popup || partId == kMaterial2Popup))
    ChoosePreset(top.Get(), partId);
  return 0;
}

void Fresnel::SetDisplayAttributes(IHostPart& part) const
{
  TMFBooleanAttribute constrained(MakeFourCC("CstR"), true);
  part.SetAttribute(&constrained);
  for (const auto& [id, value] : {std::pair{MakeFourCC("SnpV"), 0.0f}, std::pair{MakeFourCC("MinV"), -10000.0f},
                                  std::pair{MakeFourCC("MAxV"), 10000.0f}, std::pair{MakeFourCC("MnDp"), -0.25f},
                                  std::pair{MakeFourCC("MxDp"), 0.25f}})
  {
    TMFReal32Attribute attribute(id, value);
    part.SetAttribute(&attribute);
  }
}

void Fresnel::ShowSliderValue(IHostPart* top, uint32 slider)
{
  TFresnelParameters& block = fParameters;
  real32 shown = 0;
  uint32 textPart = 0;
  if (slider == MakeFourCC("N2rs"))
  {
    shown = block.fIndex2 = fIndex2Base + block.fIndex2Offset;
    textPart = MakeFourCC("N2Re");
  }
  else if (slider == MakeFourCC("N2is"))
  {
    shown = block.fExtinction2 = fExtinction2Base + block.fExtinction2Offset;
    textPart = MakeFourCC("N2Im");
  }
  else if (slider == MakeFourCC("N2Ms"))
  {
    shown = block.fPermeability2 = fPermeability2Base + block.fPermeability2Offset;
    textPart = MakeFourCC("N2Mr");
  }
  else
    return;

  TMCCountedPtr<IHostPart> text;
  if (top != nullptr)
    top->FindChildPartByID(text, textPart, 0);
  if (!text)
    return;
  text->SetValue(&shown, MakeFourCC("re32"), true, false);
  text->PartOp10(0);
}

void Fresnel::ChoosePreset(IHostPart* top, uint32 popup)
{
  TMCCountedPtr<IHostPart> chooser;
  if (top != nullptr)
    top->FindChildPartByID(chooser, popup, 0);
  if (!chooser)
    return;
  int32 row = kNoMaterialPreset;
  chooser->GetValue(&row, MakeFourCC("in32"));
  const TMaterial* const material = MaterialPreset(row);
  if (material == nullptr)
    return;

  TFresnelParameters& block = fParameters;
  if (popup == kMaterial1Popup)
  {
    fPrevious.fPreset1 = kNoMaterialPreset;
    block.fPreset1 = row;
    block.fIndex1 = material->fIndex;
    block.fExtinction1 = material->fExtinction;
    block.fPermeability1 = material->fPermeability;
  }
  else
  {
    fPrevious.fPreset2 = kNoMaterialPreset;
    block.fPreset2 = row;
    block.fIndex2 = material->fIndex;
    block.fExtinction2 = material->fExtinction;
    block.fPermeability2 = material->fPermeability;
    block.fDispersion = material->fDispersion;
    block.fIndex2Offset = 0;
    block.fExtinction2Offset = 0;
    block.fPermeability2Offset = 0;
    // The row's values are the new bases: the recomputation then keeps them
    // even where a slider had already reached one, and a later slider move
    // adds to them.
    fIndex2Base = material->fIndex;
    fExtinction2Base = material->fExtinction;
    fPermeability2Base = material->fPermeability;
  }
  chooser->PartOp10(0);
  ParametersChanged();
}

// The angle between the direction to the camera and the normal, shifted by
// the child when asked, read from the tables as a grey or in the hue of the
// wavelength.
real32 Fresnel::EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  color = TMCColorRGBA{0, 0, 0, 1};
  fullArea = false;
  FindCamera(shadingIn);
  fAngle = IncidenceAngle(fToCamera, shadingIn.fGlobalNormal);
  if (fParameters.fAngleMode == kShiftedAngle)
    ShiftAngleByChild(fullArea, shadingIn);

  const real32 factor = ClampedFactor(FresnelFactor(fAngle));
  if (!fParameters.fColorOutput)
  {
    color.R = color.G = color.B = factor;
    return 1.0f;
  }
  // The wavelength's hue, as light as the factor and as saturated as the
  // wavelength's colour is light.
  const real32 hue = RGBToHLS(fSpectralRGB).H;
  const real32 saturation = fSpectralLab.L / 100;
  color = HLSToRGB({FiniteOrZero(hue), factor, FiniteOrZero(saturation)});
  return 1.0f;
}

// The camera: the rendering module's, asked once while the block names the
// default camera or none; then the element of that name, or the default
// position when the scene has none. Without a scene the direction to the
// camera stays as the last evaluation found it.
void Fresnel::FindCamera(const ShadingIn& shadingIn)
{
  TMCCountedPtr<IHostTreeElement> element;
  TMCCountedPtr<I3DShScene> scene;
  ResolveShadedElement(shadingIn, element, scene, {"Fresnel", 559});

  TMCFixedString255& cameraName = fParameters.fCameraName;
  if ((cameraName == kRenderingCamera || cameraName.Length() == 0) && fAskRendererCamera &&
      HasScene(scene, {"Fresnel", 575}))
  {
    TMCCountedPtr<IHostRenderingModule> renderingModule;
    scene->GetRenderingModule(renderingModule);
    if (!renderingModule)
      ReportAssertion({"Fresnel", 578}, "renderingModule");
    else
    {
      renderingModule->GetCameraName(cameraName);
      fAskRendererCamera = false;
    }
  }

  if (!HasScene(scene, {"Fresnel", 587}))
    return;
  const TMCCountedPtr<IHostTreeElement> camera = FindElementByName(*scene, cameraName, "objecttree", {"Fresnel", 591});
  const TVector3 cameraPosition = camera ? ElementPosition(*camera) : kDefaultCameraPosition;
  fToCamera = cameraPosition - shadingIn.fGlobalPoint;
}

// The child's value moves the angle by its distance from one half; a
// value above 1 repeats the last one accepted.
void Fresnel::ShiftAngleByChild(bool& fullArea, ShadingIn& shadingIn)
{
  const real32 childValue = fChildShader.Read(kColorOrShadingThenValue, fChildColor, fullArea, shadingIn).value;
  fAngle = ShiftAngle(fAngle, fLastChildValue.Accept(childValue));
}

real32 Fresnel::FresnelFactor(real32 angle) const
{
  if (fParameters.fOutput == kReflectance)
    return LookupCoefficient(fTables.fReflectanceP, fTables.fReflectanceS, fParameters.fSPercent, angle);
  if (fParameters.fOutput == kTransmittance)
    return LookupCoefficient(fTables.fTransmittanceP, fTables.fTransmittanceS, fParameters.fSPercent, angle);
  return 0.0f;
}
