#pragma once

#include "fresnel/SpectralTables.h"

// A wavelength (nm) brought into the tables' range, 380 to 825 nm.
real32 ClampToSpectrum(real32 wavelength);

// A table's value at a wavelength (nm), interpolated linearly between its two
// neighbouring samples. Wavelengths beyond the range read the nearest end.
real32 SpectrumAt(const TSpectralTable& table, real32 wavelength);
