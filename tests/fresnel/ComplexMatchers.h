#pragma once

#include <algorithm>
#include <complex>
#include <ostream>

#include <gmock/gmock.h>

#include "fresnel/TComplex.h"

inline void PrintTo(const TComplex& z, std::ostream* out)
{
  *out << ToString(z);
}

inline std::complex<double> Wide(TComplex z)
{
  return {z.re, z.im};
}

// Each part within tolerance x max(1, |expected part|): single-precision
// results are compared with double-precision references at their own scale.
MATCHER_P2(IsNearComplex, expected, tolerance, "is within " + testing::PrintToString(tolerance) + " of " +
                                                  testing::PrintToString(std::complex<double>(expected)))
{
  const std::complex<double> wanted(expected);
  const auto near = [&](double actual, double part) {
    return std::abs(actual - part) <= tolerance * std::max(1.0, std::abs(part));
  };
  return near(arg.re, wanted.real()) && near(arg.im, wanted.imag());
}
