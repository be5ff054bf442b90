#include "framework/ClassIds.h"
#include "fresnel/TFresnelParameters.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/FresnelPresetNames.h"
#include "host/classes/SharedFields.h"

ClassParameters FresnelParameters()
{
  using T = TFresnelParameters;
  // The material rows span these: metals' indices below 1, extinctions up to
  // 7.1; a few magnetic rows' permeabilities run to 2000, most are 1.
  constexpr EditorRange kIndex = Soft(0, 3);
  constexpr EditorRange kExtinction = Soft(0, 8);
  constexpr EditorRange kPermeability = Soft(0, 10);
  constexpr EditorRange kOffset = Soft(-1, 1);
  // The colour-matching tables span these wavelengths, in nanometres.
  constexpr EditorRange kWavelength = Soft(380, 825);
  // The span the module sets on the dispersion's slider ("MnDp" to "MxDp").
  constexpr EditorRange kDispersion = Soft(-0.25, 0.25);
  // A white's temperature is found down to about 1667 K.
  constexpr EditorRange kTemperature = Soft(1700, 12000);
  // "Diss" is the dispersion's slider: its id is the field's name cut short
  // with the "s" the other sliders' ids end in, and the dispersion is the
  // one setting of medium 2 left without a part once "N2rs", "N2is" and
  // "N2Ms" move the offsets of the other three. The class only sets the
  // slider's range when it moves and writes no value back: unlike those
  // three, the slider moves the field itself.
  ClassParameters fresnel = DescribeClass<T>(
    "Fresnel", kFresnelClassId, BlockSizeTold::Yes,
    {Field("fCameraName", &T::fCameraName)
       .Words("Camera",
              "Name of the scene element the surface is seen from; \"Rendering Camera\" asks the renderer which",
              Unit::kNone),
     Code("fAngleMode", &T::fAngleMode, ShiftCodes())
       .Words("Angle mode", "The viewing angle as it is, or shifted by the child's value less 0.5, in radians",
              Unit::kNone),
     Child("fShader", &T::fShader, kReadsColorOrValue)
       .Words("Angle shift", "Child whose value shifts the viewing angle, in the shifted angle mode", Unit::kNone)
       .Role("shift"),
     Field("fIndex1", &T::fIndex1, kIndex)
       .Words("Index of medium 1", "Refractive index n of the medium the light comes through", Unit::kNone),
     Field("fExtinction1", &T::fExtinction1, kExtinction)
       .Words("Extinction of medium 1", "Extinction coefficient k of medium 1: how strongly it absorbs", Unit::kNone),
     Field("fIndex2", &T::fIndex2, kIndex)
       .Words("Index of medium 2",
              "Refractive index n of the surface's medium at 589.3 nm; typing it clears its offset", Unit::kNone),
     Field("fExtinction2", &T::fExtinction2, kExtinction)
       .Words("Extinction of medium 2", "Extinction coefficient k of the surface's medium; typing it clears its offset",
              Unit::kNone),
     Field("fPermeability1", &T::fPermeability1, kPermeability)
       .Words("Permeability of medium 1", "Relative magnetic permeability μ of medium 1, 1 for most media",
              Unit::kNone),
     Field("fPermeability2", &T::fPermeability2, kPermeability)
       .Words("Permeability of medium 2", "Relative magnetic permeability μ of medium 2; typing it clears its offset",
              Unit::kNone),
     Field("fSPercent", &T::fSPercent, kPercent)
       .Words("s-polarised share", "How much of the light is s-polarised; the rest is p-polarised", Unit::kPercent),
     Code("fOutput", &T::fOutput, {{"RSel", "reflectance"}, {"TSel", "transmittance"}})
       .Words("Output", "Show the share of light the surface reflects, or the share it lets through", Unit::kNone),
     Field("fIndex2Offset", &T::fIndex2Offset, kOffset)
       .ShownBy("N2rs", kSliderMoved)
       .Words("Index offset", "Added to medium 2's index as last typed", Unit::kNone),
     Field("fExtinction2Offset", &T::fExtinction2Offset, kOffset)
       .ShownBy("N2is", kSliderMoved)
       .Words("Extinction offset", "Added to medium 2's extinction as last typed", Unit::kNone),
     Field("fPermeability2Offset", &T::fPermeability2Offset, kOffset)
       .ShownBy("N2Ms", kSliderMoved)
       .Words("Permeability offset", "Added to medium 2's permeability as last typed", Unit::kNone),
     Field("fWavelength", &T::fWavelength, kWavelength)
       .Words("Wavelength",
              "The wavelength medium 2's index is taken at, and whose colour, known from 380 to 825 nm, shows",
              Unit::kNanometres),
     Field("fDispersion", &T::fDispersion, kDispersion)
       .ShownBy("Diss", kSliderMoved)
       .Words("Dispersion", "How much medium 2's index changes with the wavelength", Unit::kNone),
     Derived("fIndex2AtWavelength", &T::fIndex2AtWavelength)
       .Words("Index at wavelength", "Medium 2's index at the wavelength, dispersed", Unit::kNone),
     Derived("fExtinction2AtWavelength", &T::fExtinction2AtWavelength)
       .Words("Extinction at wavelength", "Medium 2's extinction at the wavelength mirrored about 589.3 nm",
              Unit::kNone),
     Derived("fPreset1", &T::fPreset1)
       .ShownBy("PRS1", kPopupChosen)
       .Words("Material of medium 1",
              "The first material within 0.01 of medium 1's n, k and μ; choosing one sets them", Unit::kNone)
       .Choices(MaterialPresetRows()),
     Derived("fPreset2", &T::fPreset2)
       .ShownBy("PRS2", kPopupChosen)
       .Words("Material of medium 2",
              "The first material within 0.01 of medium 2's n, k, μ and dispersion; choosing one sets them",
              Unit::kNone)
       .Choices(MaterialPresetRows()),
     Field("fTemperaturePreset", &T::fTemperaturePreset, Hard(1, kEnteredTemperature))
       .Words("Illuminant", "The colour temperature of the light the colour is seen in, or the one entered",
              Unit::kNone)
       .Choices(TemperaturePresetChoices()),
     Field("fColorOutput", &T::fColorOutput)
       .Words("Colour output", "The wavelength's hue at the lightness of the reflectance, in place of a grey",
              Unit::kNone),
     Derived("fSpectralColor", &T::fSpectralColor)
       .Words("Wavelength colour", "The wavelength's colour in the illuminant, encoded for the screen", Unit::kNone),
     Derived("fSpectralLinear", &T::fSpectralLinear)
       .Words("Linear wavelength colour", "The wavelength's colour before it is encoded", Unit::kNone),
     Derived("fIlluminantColor", &T::fIlluminantColor)
       .Words("Illuminant colour", "The illuminant's colour, encoded for the screen", Unit::kNone),
     Field("fTemperature", &T::fTemperature, kTemperature)
       .Words("Temperature",
              "The illuminant's colour temperature: a blackbody's when entered, else found from the preset's white",
              Unit::kKelvin),
     Derived("fWhiteX", &T::fWhiteX).Words("White x", "Chromaticity x of the illuminant's white", Unit::kNone),
     Derived("fWhiteY", &T::fWhiteY).Words("White y", "Chromaticity y of the illuminant's white", Unit::kNone)});
  // Where a slider's value shows, base and offset summed.
  fresnel.textParts = {"N2Re", "N2Im", "N2Mr"};
  return fresnel;
}
