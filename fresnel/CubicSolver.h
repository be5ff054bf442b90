#pragma once

#include <array>
#include <cstddef>

#include "fresnel/TComplex.h"

// Up to three roots of a polynomial; a root whose flag is false has no
// defined value.
struct TCubicRoots
{
  std::array<TComplex, 3> fRoot{};
  std::array<bool, 3> fFound{};
};

static_assert(sizeof(TCubicRoots) == 28);
static_assert(offsetof(TCubicRoots, fFound) == 24);

// The roots of a + b z + c z^2 + d z^3 in closed form: Cardano's formula for
// a cubic, the quadratic formula when d is 0, a division when c is 0 too.
// A constant other than 0 has no root; the zero polynomial answers the root 0.
// A root that is not a number is never flagged as found.
TCubicRoots SolveCubic(TComplex a, TComplex b, TComplex c, TComplex d);
