#pragma once

#include "fresnel/TColorLab.h"
#include "fresnel/TColorSearchState.h"
#include "fresnel/TColorSystem.h"
#include "fresnel/TGamutHit.h"
#include "fresnel/TIlluminant.h"
#include "platform/kit/TMCColorRGB.h"

// A colour found on the surface of the RGB cube: its linear RGB and CIELAB.
struct TSpectralColor
{
  TMCColorRGB fRGB;
  TColorLab fLab;
};

// The colour of light of one wavelength (nm) under the illuminant, adapted
// from the illuminant's white (`illuminantSystem`) to the working white and
// brought into the working gamut towards the grey at `factor` times its
// lightness, searched to `depth`. When that finds no crossing, a wavelength
// 0.01 nm shorter is tried once.
//
// Answers the face RGB of the crossing and its CIELAB as ShadeByLightness
// leaves it; stores the shaded colour in state.fSpectralRGB and
// state.fSpectralLab. Clears and sets state.fSearchHit.
TSpectralColor SpectralColor(TColorSearchState& state, TColorSystem illuminantSystem, TColorSystem workingSystem,
                             real32 wavelength, TIlluminant illuminant, real32 factor, int32 depth);

// The colour that shading shows for a crossing, by its lightness L*:
// - above 45 up to 100, or when the search found nothing: its CIELAB
//   shifted by (-4.98, -38.84) in a* and b*, converted to the working RGB
//   under the illuminant white (state.fWhiteX, state.fWhiteY);
// - from 30 to 45: the same shift, and the RGB blended from the face RGB at
//   30 to the converted RGB at 45;
// - otherwise the face RGB and the crossing's own CIELAB.
// Stores that RGB and CIELAB in state.fSpectralRGB and state.fSpectralLab, and
// answers the face RGB with the same CIELAB.
TSpectralColor ShadeByLightness(TColorSearchState& state, TColorSystem workingSystem, const TGamutHit& hit);
