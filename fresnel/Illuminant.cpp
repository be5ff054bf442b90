#include "fresnel/Illuminant.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fresnel/SpectralLookup.h"

namespace {

// Planck's second radiation constant c2 in nm K, and the constants of the
// blackbody ratio derived from it, each to six digits.
constexpr real64 kSecondRadiationConstant = 14387900.0;
constexpr real64 kA = 25924.1;   // c2 / 555 nm
constexpr real64 kC = 2213.52;   // c2 / 6500 K
constexpr real64 kK = 0.0188807; // about 1 / (e^(c2 / (555 nm 6500 K)) - 1)
constexpr real64 kE = 2.718281828459;

// The temperatures the blackbody ratio is taken within: from the lowest
// positive to the highest real32 temperature at which the white point is
// finite, found by bisection over real32 temperatures. Just below the
// lowest, the power at the white's last sample, 824.93164 nm, passes real32
// (and at 0 K the ratio is 0/0); just above the highest, e^x − 1 of that
// sample cancels to 0 in double.
constexpr real32 kLowestTemperature = 94.1694031f;
constexpr real32 kHighestTemperature = 1.57097465e20f;

// Planck's spectrum at T relative to its value at 555 nm, over the same ratio
// at 6500 K; the wavelength factors cancel. About 1 at 555 nm for every T, and
// at every wavelength for T = 6500 K. Within the limits it leaves real32 only
// past the white's last sample: near the lowest temperature it overflows, and
// near the highest its denominator cancels to 0. It then takes real32's
// largest value of its sign.
real32 BlackbodyRatio(real32 wavelength, real32 temperature)
{
  // Below the lowest limit lie 0 K and the negative temperatures too. For
  // those, T ≤ −0 K, the formula gives a finite white that means nothing, as
  // no blackbody has such a temperature; they take the lowest limit, as the
  // positive temperatures below it do.
  const real32 t = std::clamp(temperature, kLowestTemperature, kHighestTemperature);
  const real64 a = kA / static_cast<real64>(t);
  const real64 c = kC / static_cast<real64>(wavelength);
  const real64 b = kSecondRadiationConstant / static_cast<real64>(wavelength * t);
  const real64 numerator = kK * (std::pow(kE, a + c) - std::pow(kE, c) - std::pow(kE, a) + 1.0);
  const real64 denominator = std::pow(kE, b) - 1.0;
  constexpr real64 kLargest = std::numeric_limits<real32>::max();
  if (denominator == 0)
    return static_cast<real32>(std::copysign(kLargest, numerator));
  return static_cast<real32>(std::clamp(numerator / denominator, -kLargest, kLargest));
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
