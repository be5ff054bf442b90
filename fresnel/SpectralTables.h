#pragma once

#include <array>
#include <cstddef>

#include "platform/kit/MCTypes.h"

// Spectra sampled at 512 wavelengths: sample i belongs to 380 + 445 i / 511 nm,
// so the samples run from 380 to 825 nm in steps of about 0.871 nm.
inline constexpr std::size_t kSpectralSampleCount = 512;
inline constexpr real32 kFirstSampleWavelength = 380.0f;
inline constexpr real32 kLastSampleWavelength = 825.0f;

using TSpectralTable = std::array<real32, kSpectralSampleCount>;

// CIE standard illuminant D65, relative to its power at 555 nm.
extern const TSpectralTable D65Array;

// The CIE 1931 2-degree colour-matching functions with the Judd-Vos modification.
extern const TSpectralTable XBar;
extern const TSpectralTable YBar;
extern const TSpectralTable ZBar;
