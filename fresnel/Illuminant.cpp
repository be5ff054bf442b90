#include "fresnel/Illuminant.h"

#include <algorithm>
#include <cmath>

#include "fresnel/SpectralLookup.h"

namespace {

// Planck's second radiation constant c2 in nm K, and the constants of the
// blackbody ratio derived from it, each to six digits.
constexpr real64 kSecondRadiationConstant = 14387900.0;
constexpr real64 kA = 25924.1;   // c2 / 555 nm
constexpr real64 kC = 2213.52;   // c2 / 6500 K
constexpr real64 kK = 0.0188807; // about 1 / (e^(c2 / (555 nm 6500 K)) - 1)
constexpr real64 kE = 2.718281828459;

// The temperatures the blackbody ratio is taken within. Below about 95 K the
// power at the red end exceeds real32 (and at 0 K the ratio is 0/0); far above
// 1e12 K the terms e^x - 1 cancel to nothing in double, while the ratio has
// long reached its limit.
constexpr real32 kLowestTemperature = 100.0f;
constexpr real32 kHighestTemperature = 1e12f;

// Planck's spectrum at T relative to its value at 555 nm, over the same ratio
// at 6500 K; the wavelength factors cancel. About 1 at 555 nm for every T, and
// at every wavelength for T = 6500 K.
real32 BlackbodyRatio(real32 wavelength, real32 temperature)
{
  const real32 t = std::clamp(temperature, kLowestTemperature, kHighestTemperature);
  const real64 a = kA / static_cast<real64>(t);
  const real64 c = kC / static_cast<real64>(wavelength);
  const real64 b = kSecondRadiationConstant / static_cast<real64>(wavelength * t);
  return static_cast<real32>(kK * (std::pow(kE, a + c) - std::pow(kE, c) - std::pow(kE, a) + 1.0) /
                             (std::pow(kE, b) - 1.0));
}

} // namespace

real32 IlluminantPower(real32 wavelength, TIlluminant illuminant)
{
  const real32 ratio = BlackbodyRatio(ClampToSpectrum(wavelength), illuminant.fTemperature);
  if (illuminant.fCustomTemperature)
    return ratio;
  return ratio * SpectrumAt(D65Array, wavelength);
}

TColorXYZ MonochromaticXYZ(real32 wavelength, TIlluminant illuminant)
{
  const real32 power = IlluminantPower(wavelength, illuminant);
  return {SpectrumAt(XBar, wavelength) * power, SpectrumAt(YBar, wavelength) * power,
          SpectrumAt(ZBar, wavelength) * power};
}

TColorSystem IlluminantWhitePoint(TColorSystem system, TIlluminant illuminant)
{
  // A real32 wavelength stepped by 0.1 in double: 4451 samples, the last at
  // 824.93164 nm.
  TColorXYZ sum;
  for (real32 wavelength = kFirstSampleWavelength; static_cast<real64>(wavelength) <= kLastSampleWavelength;
       wavelength = static_cast<real32>(static_cast<real64>(wavelength) + 0.1)) {
    const TColorXYZ light = MonochromaticXYZ(wavelength, illuminant);
    sum.X += light.X;
    sum.Y += light.Y;
    sum.Z += light.Z;
  }
  const real32 total = sum.X + sum.Y + sum.Z;
  system.fWhite.x = sum.X / total;
  system.fWhite.y = sum.Y / total;
  return system;
}
