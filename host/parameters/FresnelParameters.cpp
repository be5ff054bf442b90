/*
 * Describes the Fresnel block for the host by pairing each field name with its member of
 * TFresnelParameters. Some entries carry editor ranges or code lists, and the Derived entries mark
 * fields the class computes. The editing code uses that mark to tell computed fields apart from
 * the ones the user sets.
 */
#include "host/parameters/ClassDescriptions.h"
#include "host/parameters/FieldBuilder.h"
#include "host/parameters/SharedFields.h"
#include "fresnel/TFresnelParameters.h"

ClassParameters FresnelParameters()
{
  using T = TFresnelParameters;
  // The colour-matching tables span these wavelengths, in nanometres.
  constexpr EditorRange kWavelength{380, 825};
  // Derived fields are refused as slider bases in EditorState, skipped by PopupRows, and reported
  // apart from "sets" in a live event's answer.
  return DescribeBlock<T>(
    "Fresnel",
    {Field("fCameraName", &T::fCameraName),
     Code("fAngleMode", &T::fAngleMode, ShiftCodes()),
     Field("fShader", &T::fShader),
     Field("fIndex1", &T::fIndex1),
     Field("fExtinction1", &T::fExtinction1),
     Field("fIndex2", &T::fIndex2),
     Field("fExtinction2", &T::fExtinction2),
     Field("fPermeability1", &T::fPermeability1),
     Field("fPermeability2", &T::fPermeability2),
     Field("fSPercent", &T::fSPercent, kPercent),
     Code("fOutput", &T::fOutput, {{"RSel", "reflectance"}, {"TSel", "transmittance"}}),
     Field("fIndex2Offset", &T::fIndex2Offset),
     Field("fExtinction2Offset", &T::fExtinction2Offset),
     Field("fPermeability2Offset", &T::fPermeability2Offset),
     Field("fWavelength", &T::fWavelength, kWavelength),
     Field("fDispersion", &T::fDispersion),
     Derived("fIndex2AtWavelength", &T::fIndex2AtWavelength),
     Derived("fExtinction2AtWavelength", &T::fExtinction2AtWavelength),
     Derived("fPreset1", &T::fPreset1),
     Derived("fPreset2", &T::fPreset2),
     Field("fTemperaturePreset", &T::fTemperaturePreset, EditorRange{1, 15}),
     Field("fColorOutput", &T::fColorOutput),
     Derived("fSpectralColor", &T::fSpectralColor),
     Derived("fSpectralLinear", &T::fSpectralLinear),
     Derived("fIlluminantColor", &T::fIlluminantColor),
     Field("fTemperature", &T::fTemperature),
     Derived("fWhiteX", &T::fWhiteX),
     Derived("fWhiteY", &T::fWhiteY)});
}
