#include "framework/ClassIds.h"
#include "fresnel/TFresnelParameters.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"

ClassParameters FresnelParameters()
{
  using T = TFresnelParameters;
  // The colour-matching tables span these wavelengths, in nanometres.
  constexpr EditorRange kWavelength{380, 825};
  // "Diss" is the dispersion's slider: its id is the field's name cut short
  // with the "s" the other sliders' ids end in, and the dispersion is the
  // one setting of medium 2 left without a part once "N2rs", "N2is" and
  // "N2Ms" move the offsets of the other three. The class only sets the
  // slider's range when it moves and writes no value back: unlike those
  // three, the slider moves the field itself.
  ClassParameters fresnel = DescribeClass<T>(
    "Fresnel", kFresnelClassId, BlockSizeTold::Yes,
    {Field("fCameraName", &T::fCameraName),
     Code("fAngleMode", &T::fAngleMode, ShiftCodes()),
     Child("fShader", &T::fShader, kReadsColorOrValue),
     Field("fIndex1", &T::fIndex1),
     Field("fExtinction1", &T::fExtinction1),
     Field("fIndex2", &T::fIndex2),
     Field("fExtinction2", &T::fExtinction2),
     Field("fPermeability1", &T::fPermeability1),
     Field("fPermeability2", &T::fPermeability2),
     Field("fSPercent", &T::fSPercent, kPercent),
     Code("fOutput", &T::fOutput, {{"RSel", "reflectance"}, {"TSel", "transmittance"}}),
     ShownBy(Field("fIndex2Offset", &T::fIndex2Offset), "N2rs", kSliderMoved),
     ShownBy(Field("fExtinction2Offset", &T::fExtinction2Offset), "N2is", kSliderMoved),
     ShownBy(Field("fPermeability2Offset", &T::fPermeability2Offset), "N2Ms", kSliderMoved),
     Field("fWavelength", &T::fWavelength, kWavelength),
     ShownBy(Field("fDispersion", &T::fDispersion), "Diss", kSliderMoved),
     Derived("fIndex2AtWavelength", &T::fIndex2AtWavelength),
     Derived("fExtinction2AtWavelength", &T::fExtinction2AtWavelength),
     ShownBy(Derived("fPreset1", &T::fPreset1), "PRS1", kPopupChosen),
     ShownBy(Derived("fPreset2", &T::fPreset2), "PRS2", kPopupChosen),
     Field("fTemperaturePreset", &T::fTemperaturePreset, EditorRange{1, 15}),
     Field("fColorOutput", &T::fColorOutput),
     Derived("fSpectralColor", &T::fSpectralColor),
     Derived("fSpectralLinear", &T::fSpectralLinear),
     Derived("fIlluminantColor", &T::fIlluminantColor),
     Field("fTemperature", &T::fTemperature),
     Derived("fWhiteX", &T::fWhiteX),
     Derived("fWhiteY", &T::fWhiteY)});
  // Where a slider's value shows, base and offset summed.
  fresnel.textParts = {"N2Re", "N2Im", "N2Mr"};
  return fresnel;
}
