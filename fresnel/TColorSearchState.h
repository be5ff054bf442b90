#pragma once

#include "fresnel/TColorLab.h"
#include "platform/kit/MCTypes.h"
#include "platform/kit/TMCColorRGB.h"

// The part of the Fresnel shader's state that the gamut boundary search and
// the colour of a wavelength read and write.
struct TColorSearchState
{
  bool fSearchHit = false;        // set by the search when it finds the boundary
  bool fIlluminantSearch = false; // while set, the search leaves out the face blue = 0
  real32 fWhiteX = 0;             // chromaticity of the illuminant white
  real32 fWhiteY = 0;
  TMCColorRGB fSpectralRGB; // linear RGB of the wavelength's colour
  TColorLab fSpectralLab;   // and its CIELAB, offsets applied
};
