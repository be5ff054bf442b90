#include "fresnel/CubicSolver.h"

#include <cmath>

namespace
{
bool IsNumber(TComplex z)
{
  return !std::isnan(z.re) && !std::isnan(z.im);
}

// The cube root of d1 +- sqrt(4 d2^3 + d1^2), taking the sign of the square
// root that adds to d1 rather than cancels it: the root is then 0 only when
// d1 and d2 both are, so that distinct roots never divide by it.
TComplex CardanoCubeRoot(TComplex d1, TComplex d2)
{
  const TComplex root = ComplexPow(4 * ComplexPow(d2, 3) + ComplexPow(d1, 2), 0.5f);
  const TComplex sum = d1 + root;
  const TComplex difference = d1 - root;
  const bool differenceIsLarger = SquaredModulus(difference).re > SquaredModulus(sum).re;
  return ComplexPow(differenceIsLarger ? difference : sum, 1.0f / 3.0f);
}

TCubicRoots CubicRoots(TComplex a, TComplex b, TComplex c, TComplex d)
{
  const TComplex d1 = (-2) * ComplexPow(c, 3) + 9 * b * c * d - 27 * a * ComplexPow(d, 2);
  const TComplex d2 = 3 * b * d - ComplexPow(c, 2);
  const TComplex d3 = -c / (3 * d);
  const TComplex det = CardanoCubeRoot(d1, d2);
  // Only a triple root leaves det at 0; it is the inflection point d3.
  if (det == TComplex{})
    return {{d3, d3, d3}, {true, true, true}};

  const real32 k1 = static_cast<real32>(std::pow(2.0, 1.0 / 3.0));
  const real32 k2 = static_cast<real32>(std::pow(2.0, 2.0 / 3.0));
  const real32 s3 = std::sqrt(3.0f);
  const TComplex plus{1, s3};
  const TComplex minus{1, -s3};
  return {{d3 - k1 * d2 / (3 * d * det) + det / ((3 * k1) * d),
           d3 + plus * d2 / (3 * k2 * d * det) - minus * det / ((6 * k1) * d),
           d3 + minus * d2 / (3 * k2 * d * det) - plus * det / ((6 * k1) * d)},
          {true, true, true}};
}

TCubicRoots QuadraticRoots(TComplex a, TComplex b, TComplex c)
{
  const TComplex det = ComplexPow(ComplexPow(b, 2) - 4 * a * c, 0.5f);
  return {{-(b + det) / (2 * c), (-b + det) / (2 * c), TComplex{}}, {true, true, false}};
}

// The zero polynomial takes the quotient's answer to 0 / 0, the root 0.
TCubicRoots LinearRoot(TComplex a, TComplex b)
{
  if (b == TComplex{} && a != TComplex{})
    return {};
  return {{-a / b, TComplex{}, TComplex{}}, {true, false, false}};
}
}  // namespace

TCubicRoots SolveCubic(TComplex a, TComplex b, TComplex c, TComplex d)
{
  const TComplex zero{};
  TCubicRoots roots = d != zero ? CubicRoots(a, b, c, d) : c != zero ? QuadraticRoots(a, b, c) : LinearRoot(a, b);
  // Overflow can still end in a root that is not a number.
  for (std::size_t i = 0; i < roots.fRoot.size(); ++i)
    roots.fFound[i] = roots.fFound[i] && IsNumber(roots.fRoot[i]);
  return roots;
}
