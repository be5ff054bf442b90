#include "fresnel/TComplex.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "framework/Angles.h"

namespace
{
// Where Hull, Fairgrieve and Tang switch formulas to keep full precision.
constexpr real32 kRealPartCrossover = 0.6417f;
constexpr real32 kImaginaryPartCrossover = 1.5f;

// On the real axis: the plain arcsine within [-1, 1], a right angle with a
// logarithmic imaginary part beyond it.
TComplex ArcSinOfReal(real32 x)
{
  if (std::fabs(x) <= 1)
    return {std::asin(x), 0};
  const real64 wide = x;
  if (x < 0)
    return {-kRightAngleReal32, static_cast<real32>(std::log(-wide + std::sqrt(-wide - 1) * std::sqrt(1 - wide)))};
  return {kRightAngleReal32, static_cast<real32>(-std::log(wide + std::sqrt(wide - 1) * std::sqrt(wide + 1)))};
}

// Off the real axis, for |x| and |y|; the caller restores the signs. r and s
// are the distances from the branch points -1 and 1, a their mean.
TComplex ArcSinOfMagnitudes(real32 ax, real32 ay)
{
  const real32 r = static_cast<real32>(std::hypot(static_cast<real64>(ax + 1), static_cast<real64>(ay)));
  const real32 s = static_cast<real32>(std::hypot(static_cast<real64>(ax - 1), static_cast<real64>(ay)));
  const real32 a = 0.5f * (r + s);
  const real32 b = ax / a;
  const real32 y2 = ay * ay;

  real32 re = 0;
  if (b <= kRealPartCrossover)
    re = std::asin(b);
  else if (ax <= 1)
    re = std::atan(ax / std::sqrt(0.5f * (a + ax) * (y2 / (r + ax + 1) + (s + (1 - ax)))));
  else
    re = std::atan(ax / (ay * std::sqrt(0.5f * ((a + ax) / (r + ax + 1) + (a + ax) / (s + (ax - 1))))));

  real32 im = 0;
  if (a <= kImaginaryPartCrossover)
  {
    // a - 1, formed without the cancellation of subtracting 1 from a.
    const real32 am1 = ax < 1 ? 0.5f * (y2 / (r + (ax + 1)) + y2 / (s + (1 - ax)))
                              : 0.5f * (y2 / (r + (ax + 1)) + (s + (ax - 1)));
    // The logarithm's argument is 1 plus a small part: formed in single
    // precision, the small part would round away before the logarithm.
    const real64 wideAm1 = am1;
    im = static_cast<real32>(std::log(1 + wideAm1 + std::sqrt(wideAm1 * (static_cast<real64>(a) + 1))));
  }
  else
    im = std::log(a + std::sqrt(a * a - 1));
  return {re, im};
}

// 0^w has no logarithm to go through: it vanishes for Re w > 0, is the empty
// product for w = 0 and is a pole otherwise.
TComplex PowerOfZero(TComplex w)
{
  if (w == TComplex{})
    return {1, 0};
  if (w.re > 0)
    return {};
  return {std::numeric_limits<real32>::infinity(), 0};
}
}  // namespace

TComplex operator/(TComplex z, TComplex w)
{
  const real32 squaredModulus = w.re * w.re + w.im * w.im;
  if (squaredModulus == 0)
    return {};
  const real64 reciprocal = 1.0 / static_cast<real64>(squaredModulus);
  if (reciprocal > std::numeric_limits<real32>::max())
    return {};
  const real32 f = static_cast<real32>(reciprocal);
  return {(z.re * w.re + z.im * w.im) * f, (z.im * w.re - z.re * w.im) * f};
}

TComplex ComplexSin(TComplex z)
{
  if (static_cast<real64>(z.im) == 0.0)
    return {std::sin(z.re), 0};
  return {std::sin(z.re) * std::cosh(z.im), std::cos(z.re) * std::sinh(z.im)};
}

TComplex ComplexCos(TComplex z)
{
  if (static_cast<real64>(z.im) == 0.0)
    return {std::cos(z.re), 0};
  return {std::cos(z.re) * std::cosh(z.im), -(std::sin(z.re) * std::sinh(z.im))};
}

TComplex ComplexArcSin(TComplex z)
{
  if (z.im == 0)
    return ArcSinOfReal(z.re);
  const TComplex magnitudes = ArcSinOfMagnitudes(std::fabs(z.re), std::fabs(z.im));
  return {z.re < 0 ? -magnitudes.re : magnitudes.re, z.im < 0 ? -magnitudes.im : magnitudes.im};
}

TComplex ScaledCosine(TComplex u, TComplex v, TComplex w)
{
  return (u / v) * ComplexCos(w);
}

TComplex ComplexPow(TComplex z, TComplex w)
{
  const real32 r2 = z.re * z.re + z.im * z.im;
  if (r2 == 0)
    return PowerOfZero(w);
  const real32 phi = std::atan2(z.im, z.re);
  const real32 m = std::pow(r2, w.re / 2) * std::exp(-w.im * phi);
  const real64 t = static_cast<real64>(w.re * phi) + static_cast<real64>(0.5f * w.im * std::log(r2));
  return {static_cast<real32>(std::cos(t)) * m, static_cast<real32>(std::sin(t)) * m};
}

TComplex ComplexPow(TComplex z, int32 n)
{
  return ComplexPow(z, TComplex{static_cast<real32>(n), 0});
}

TComplex ComplexPow(TComplex z, real32 r)
{
  return ComplexPow(z, TComplex{r, 0});
}

TComplex ComplexPow(real32 x, TComplex w)
{
  return ComplexPow(TComplex{x, 0}, w);
}

std::string ToString(TComplex z)
{
  std::ostringstream text;
  text.precision(std::numeric_limits<real32>::max_digits10);
  text << '(' << z.re << ", " << z.im << ')';
  return text.str();
}
