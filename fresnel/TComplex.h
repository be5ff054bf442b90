#pragma once

#include <cstddef>
#include <string>

#include "platform/kit/MCTypes.h"

// A complex value in single precision: the optics and the cubic solver work
// on these, and their exact real32 results are part of what they answer.
struct TComplex
{
  real32 re = 0;
  real32 im = 0;

  // Both parts equal; a part that is not a number never compares equal.
  friend constexpr bool operator==(const TComplex&, const TComplex&) = default;
};

static_assert(sizeof(TComplex) == 8);
static_assert(offsetof(TComplex, re) == 0);
static_assert(offsetof(TComplex, im) == 4);

constexpr TComplex operator+(TComplex z, TComplex w)
{
  return {z.re + w.re, z.im + w.im};
}

constexpr TComplex operator-(TComplex z, TComplex w)
{
  return {z.re - w.re, z.im - w.im};
}

constexpr TComplex operator-(TComplex z)
{
  return {-z.re, -z.im};
}

constexpr TComplex operator*(TComplex z, TComplex w)
{
  return {z.re * w.re - z.im * w.im, z.re * w.im + z.im * w.re};
}

constexpr TComplex operator*(real32 factor, TComplex z)
{
  return {factor * z.re, factor * z.im};
}

constexpr TComplex operator*(int32 factor, TComplex z)
{
  return static_cast<real32>(factor) * z;
}

// Through the reciprocal of the squared modulus, taken in double. A divisor
// whose reciprocal has no single-precision value (zero among them) answers
// (0, 0) rather than an infinity or 0/0.
TComplex operator/(TComplex z, TComplex w);

// (|z|^2, 0).
constexpr TComplex SquaredModulus(TComplex z)
{
  return {z.re * z.re + z.im * z.im, 0};
}

constexpr real32 RealPart(TComplex z)
{
  return z.re;
}

TComplex ComplexSin(TComplex z);
TComplex ComplexCos(TComplex z);

// The principal arcsine (Hull, Fairgrieve and Tang). On the real axis beyond
// +-1 the imaginary part has the sign opposite to the limit from above.
TComplex ComplexArcSin(TComplex z);

// (u / v) x cos w.
TComplex ScaledCosine(TComplex u, TComplex v, TComplex w);

// The principal power z^w. The base 0 answers 0 for an exponent of positive
// real part, 1 for the exponent 0 and an infinity otherwise, where the
// logarithm of 0 would turn the formula into not a number.
TComplex ComplexPow(TComplex z, TComplex w);
TComplex ComplexPow(TComplex z, int32 n);
TComplex ComplexPow(TComplex z, real32 r);
TComplex ComplexPow(real32 x, TComplex w);

// "(re, im)" for diagnostics and test failures.
std::string ToString(TComplex z);
