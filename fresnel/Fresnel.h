#pragma once

#include <cstddef>
#include <string_view>

#include "fresnel/CoefficientTables.h"
#include "fresnel/TColorLab.h"
#include "fresnel/TColorSystem.h"
#include "framework/LastAcceptedValue.h"
#include "framework/OutputKinds.h"
#include "framework/TBasicShader.h"
#include "framework/TChildShader.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TMCColorRGB.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TMCFixedString.h"
#include "platform/kit/TVector3.h"

class IHostPart;

// Fresnel: how much light the boundary between two media reflects or
// transmits at the angle under which the camera sees the point, as a grey or
// in the colour of a wavelength under an illuminant.
//
// | field                    | type   | meaning                                              | default            |
// |--------------------------|--------|------------------------------------------------------|--------------------|
// | fCameraName              | string | the scene element that is the camera                 | "Rendering Camera" |
// | fAngleMode               | code   | "SHMX": the child shifts the angle; else as measured | "SMMX"             |
// | fShader                  | child  | the shader that shifts the angle                     | none               |
// | fIndex1, fExtinction1    | real32 | complex index n + i k of medium 1                    | 1, 0               |
// | fIndex2, fExtinction2    | real32 | complex index of medium 2 at the sodium d line       | 1.51673, 1e-05     |
// | fPermeability1, 2        | real32 | relative permeabilities                              | 1, 1               |
// | fSPercent                | real32 | share of s-polarised light in percent                | 50                 |
// | fOutput                  | code   | "RSel" reflectance, "TSel" transmittance, else 0     | "RSel"             |
// | fIndex2Offset ...        | real32 | slider offsets added to the bases of medium 2        | 0                  |
// | fWavelength              | real32 | wavelength in nm                                     | 589.3              |
// | fDispersion              | real32 | dispersion coefficient of medium 2                   | 0.017              |
// | fIndex2AtWavelength      | real32 | derived: index of medium 2 at the wavelength         | 1.51673            |
// | fExtinction2AtWavelength | real32 | derived: extinction at the mirrored wavelength       | 1e-05              |
// | fPreset1, fPreset2       | int32  | derived: the material row each medium matches        | 0                  |
// | fTemperaturePreset       | int32  | 1..14 a preset temperature; 15 an entered one        | 8 (6500 K)         |
// | fColorOutput             | bool   | false grey, true the colour of the wavelength        | false              |
// | fSpectralColor           | RGBA   | derived: the wavelength's colour, encoded            | 0                  |
// | fSpectralLinear          | RGB    | derived: the same before encoding                    | 0                  |
// | fIlluminantColor         | RGBA   | derived: the illuminant's colour, encoded            | 0                  |
// | fTemperature             | real32 | kelvin: derived from the preset, or entered          | 0                  |
// | fWhiteX, fWhiteY         | real32 | derived: chromaticity of the illuminant white        | 0                  |
struct TFresnelParameters
{
  TMCFixedString255 fCameraName{std::string_view{"Rendering Camera"}};
  uint32 fAngleMode = MakeFourCC("SMMX");
  TMCCountedPtr<IHostParameterComponent> fShader;
  real32 fIndex1 = 1.0f;
  real32 fExtinction1 = 0.0f;
  real32 fIndex2 = 1.51673f;
  real32 fExtinction2 = 1e-05f;
  real32 fPermeability1 = 1.0f;
  real32 fPermeability2 = 1.0f;
  real32 fSPercent = 50.0f;
  uint32 fOutput = MakeFourCC("RSel");
  real32 fIndex2Offset = 0.0f;
  real32 fExtinction2Offset = 0.0f;
  real32 fPermeability2Offset = 0.0f;
  real32 fWavelength = 589.3f;
  real32 fDispersion = 0.017f;
  real32 fIndex2AtWavelength = 1.51673f;
  real32 fExtinction2AtWavelength = 1e-05f;
  int32 fPreset1 = 0;
  int32 fPreset2 = 0;
  int32 fTemperaturePreset = 8;
  bool fColorOutput = false;
  TMCColorRGBA fSpectralColor;
  TMCColorRGB fSpectralLinear;
  TMCColorRGBA fIlluminantColor;
  real32 fTemperature = 0.0f;
  real32 fWhiteX = 0.0f;
  real32 fWhiteY = 0.0f;

  // The derived colours and the white are not compared.
  bool SameAs(const TFresnelParameters& other) const;
};

static_assert(sizeof(TFresnelParameters) == 432);
static_assert(offsetof(TFresnelParameters, fAngleMode) == 280);
static_assert(offsetof(TFresnelParameters, fShader) == 288);
static_assert(offsetof(TFresnelParameters, fIndex1) == 296);
static_assert(offsetof(TFresnelParameters, fExtinction1) == 300);
static_assert(offsetof(TFresnelParameters, fIndex2) == 304);
static_assert(offsetof(TFresnelParameters, fExtinction2) == 308);
static_assert(offsetof(TFresnelParameters, fPermeability1) == 312);
static_assert(offsetof(TFresnelParameters, fPermeability2) == 316);
static_assert(offsetof(TFresnelParameters, fSPercent) == 320);
static_assert(offsetof(TFresnelParameters, fOutput) == 324);
static_assert(offsetof(TFresnelParameters, fIndex2Offset) == 328);
static_assert(offsetof(TFresnelParameters, fExtinction2Offset) == 332);
static_assert(offsetof(TFresnelParameters, fPermeability2Offset) == 336);
static_assert(offsetof(TFresnelParameters, fWavelength) == 340);
static_assert(offsetof(TFresnelParameters, fDispersion) == 344);
static_assert(offsetof(TFresnelParameters, fIndex2AtWavelength) == 348);
static_assert(offsetof(TFresnelParameters, fExtinction2AtWavelength) == 352);
static_assert(offsetof(TFresnelParameters, fPreset1) == 356);
static_assert(offsetof(TFresnelParameters, fPreset2) == 360);
static_assert(offsetof(TFresnelParameters, fTemperaturePreset) == 364);
static_assert(offsetof(TFresnelParameters, fColorOutput) == 368);
static_assert(offsetof(TFresnelParameters, fSpectralColor) == 372);
static_assert(offsetof(TFresnelParameters, fSpectralLinear) == 388);
static_assert(offsetof(TFresnelParameters, fIlluminantColor) == 400);
static_assert(offsetof(TFresnelParameters, fTemperature) == 416);
static_assert(offsetof(TFresnelParameters, fWhiteX) == 420);
static_assert(offsetof(TFresnelParameters, fWhiteY) == 424);

// The block's inputs to the recomputation as it last ran, in block order.
struct TFresnelPrevious
{
  static TFresnelPrevious Of(const TFresnelParameters& block);

  real32 fIndex1 = 0;
  real32 fExtinction1 = 0;
  real32 fIndex2 = 0;
  real32 fExtinction2 = 0;
  real32 fPermeability1 = 0;
  real32 fPermeability2 = 0;
  real32 fSPercent = 0;
  uint32 fOutput = 0;
  real32 fIndex2Offset = 0;
  real32 fExtinction2Offset = 0;
  real32 fPermeability2Offset = 0;
  real32 fWavelength = 0;
  real32 fDispersion = 0;
  real32 fIndex2AtWavelength = 0;
  real32 fExtinction2AtWavelength = 0;
  int32 fPreset1 = 0;
  int32 fPreset2 = 0;
  int32 fTemperaturePreset = 0;
  bool fColorOutput = false;
  real32 fTemperature = 0;
};

// The four tables of power coefficients the evaluation reads.
struct TFresnelTables
{
  TCoefficientTable fReflectanceP{};
  TCoefficientTable fReflectanceS{};
  TCoefficientTable fTransmittanceP{};
  TCoefficientTable fTransmittanceS{};
};

class Fresnel : public TShaderClass<TFresnelParameters, 0x24, false, kOutputColor, TBasicShader>
{
public:
  Fresnel();

  MCErr ParametersChanged() override;
  MCErr HandleEvent(uint32 message, IMCUnknown* source, void* data) override;
  real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) override;

  // What the recomputation derived, for those who inspect a component.
  const TFresnelTables& Tables() const { return fTables; }
  bool CustomTemperature() const { return fCustomTemperature; }
  TColorLab IlluminantLab() const { return fIlluminantLab; }
  TMCColorRGB SpectralRGB() const { return fSpectralRGB; }
  TColorLab SpectralLab() const { return fSpectralLab; }

private:
  // Steps of the recomputation, each run only when its inputs changed.
  bool InputsChanged() const;
  void TakeEnteredTemperature();
  void TakeTemperaturePreset();
  void TakeIlluminant(real32 temperature);
  void UpdateIlluminantColor();
  void UpdateWavelengthColor();
  void UpdateMediumTwoBases();
  void UpdateOptics();
  real32 IlluminantTemperature() const;

  // The colour search runs on the object's and the block's share of its
  // state, copied in and back here only.
  template <class Search>
  auto WithSearchState(Search search);

  // Editor events.
  void SetDisplayAttributes(IHostPart& part) const;
  void ShowSliderValue(IHostPart* top, uint32 slider);
  void ChoosePreset(IHostPart* top, uint32 popup);

  // Steps of the evaluation.
  void FindCamera(const ShadingIn& shadingIn);
  void ShiftAngleByChild(bool& fullArea, ShadingIn& shadingIn);
  real32 FresnelFactor(real32 angle) const;

  TChildShader fChildShader;
  TFresnelPrevious fPrevious;
  // Until the recomputation has run, fPrevious holds no block's values.
  bool fRecomputed = false;
  real32 fAngle = 0;
  TVector3 fToCamera;
  TLastAcceptedValue fLastChildValue;
  TMCColorRGBA fChildColor;
  TFresnelTables fTables;
  real32 fIndex2Base = 0;
  real32 fExtinction2Base = 0;
  real32 fPermeability2Base = 0;
  TColorSystem fSRGBSystem = TColorSystem::kSRGB;
  TColorSystem fIlluminantSystem = TColorSystem::kSRGB;
  bool fCustomTemperature = false;
  real32 fSpectralFactor = 0.9f;
  bool fAskRendererCamera = true;
  bool fSearchHit = false;
  TMCColorRGB fSpectralRGB;
  TColorLab fSpectralLab;
  TColorLab fIlluminantLab;
  bool fIlluminantSearch = false;
};
