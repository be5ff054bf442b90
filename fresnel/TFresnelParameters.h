#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "framework/ShiftCodes.h"
#include "platform/interfaces/IHostParameterComponent.h"
#include "platform/kit/MCTypes.h"
#include "platform/kit/TMCColorRGB.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TMCCountedPtr.h"
#include "platform/kit/TMCFixedString.h"

// The camera's name a block starts with, for which the rendering module is
// asked.
inline constexpr std::string_view kRenderingCamera = "Rendering Camera";
// The codes and rows the block's fields take.
inline constexpr uint32 kFresnelReflectance = MakeFourCC("RSel");
inline constexpr uint32 kFresnelTransmittance = MakeFourCC("TSel");
// The temperature preset that marks a temperature the user entered.
inline constexpr int32 kEnteredTemperature = 15;
// The kelvin of the temperature presets 1 to 14; 0 holds none. The step of
// 500 K holds up to preset 13 only.
inline constexpr std::array<real32, kEnteredTemperature> kTemperaturePresets{
  0, 3000, 3500, 4000, 4500, 5000, 5500, 6000, 6500, 7000, 7500, 8000, 8500, 9000, 9300};

// The parameter block of the Fresnel shader, as the host reads and writes it
// in place.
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
  TMCFixedString255 fCameraName{kRenderingCamera};
  uint32 fAngleMode = kUnshifted;
  TMCCountedPtr<IHostParameterComponent> fShader;
  real32 fIndex1 = 1.0f;
  real32 fExtinction1 = 0.0f;
  real32 fIndex2 = 1.51673f;
  real32 fExtinction2 = 1e-05f;
  real32 fPermeability1 = 1.0f;
  real32 fPermeability2 = 1.0f;
  real32 fSPercent = 50.0f;
  uint32 fOutput = kFresnelReflectance;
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

  // The derived colours and the white are not compared: they follow from the inputs that are.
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
