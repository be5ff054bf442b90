#include "fresnel/SpectralLookup.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

real32 ClampToSpectrum(real32 wavelength)
{
  // In this order a NaN reads as the first sample rather than as no index at all.
  return std::min(std::max(kFirstSampleWavelength, wavelength), kLastSampleWavelength);
}

real32 SpectrumAt(const TSpectralTable& table, real32 wavelength)
{
  constexpr real64 kLastSample = kSpectralSampleCount - 1;
  const real64 position = (static_cast<real64>(ClampToSpectrum(wavelength)) - kFirstSampleWavelength) * kLastSample /
                          (kLastSampleWavelength - kFirstSampleWavelength);
  const auto i = static_cast<std::size_t>(std::floor(position));
  const std::size_t j = std::min(i + 1, kSpectralSampleCount - 1);
  const real32 weight = static_cast<real32>(position) - static_cast<real32>(i);
  return table[i] + (table[j] - table[i]) * weight;
}
