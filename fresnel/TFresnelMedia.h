#pragma once

#include "platform/kit/MCTypes.h"

// The two media of a Fresnel boundary as the optics read them: complex
// index n + i k and relative permeability of each. Medium 2 is given at the
// chosen wavelength, its dispersion already applied.
struct TFresnelMedia
{
  real32 fIndex1 = 0;
  real32 fExtinction1 = 0;
  real32 fPermeability1 = 0;
  real32 fIndex2AtWavelength = 0;
  real32 fExtinction2AtWavelength = 0;
  real32 fPermeability2 = 0;
};
