#pragma once

#include "fresnel/TColorSystem.h"
#include "fresnel/TColorXYZ.h"
#include "fresnel/TIlluminant.h"

// The illuminant's power at a wavelength (nm), relative to its power at 555 nm.
real32 IlluminantPower(real32 wavelength, TIlluminant illuminant);

// The XYZ of a unit of light of one wavelength (nm) under the illuminant.
TColorXYZ MonochromaticXYZ(real32 wavelength, TIlluminant illuminant);

// A copy of `system` whose white chromaticity is the illuminant's, found by
// summing its light every 0.1 nm from 380 to 825 nm; the white's Y and every
// other field are kept.
TColorSystem IlluminantWhitePoint(TColorSystem system, TIlluminant illuminant);
