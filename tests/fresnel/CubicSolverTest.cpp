#include "fresnel/CubicSolver.h"

#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/fresnel/ComplexMatchers.h"

namespace
{
using testing::Matcher;
using testing::UnorderedElementsAreArray;
using Complex = std::complex<double>;

// a + b z + c z^2 + d z^3.
struct TPolynomial
{
  const char* name;
  std::array<TComplex, 4> coefficients;
};

TCubicRoots Solve(const TPolynomial& polynomial)
{
  const auto& [a, b, c, d] = polynomial.coefficients;
  return SolveCubic(a, b, c, d);
}

std::vector<TComplex> FoundRoots(const TCubicRoots& roots)
{
  std::vector<TComplex> found;
  for (std::size_t i = 0; i < roots.fRoot.size(); ++i)
    if (roots.fFound[i])
      found.push_back(roots.fRoot[i]);
  return found;
}

// Cardano's formula in single precision loses a few bits to the cancellation
// in d1 and d2 and to the noise that float pi leaves in powers of negative reals.
constexpr double kRootTolerance = 1e-5;

struct TRootCase
{
  TPolynomial polynomial;
  std::array<bool, 3> found;
  std::vector<Complex> roots;
};

TEST(SolveCubic, FindsTheRootsOfEachDegree)
{
  const double h = std::sqrt(3.0) / 2;
  const TRootCase cases[] = {
      {{"z^3 - 6z^2 + 11z - 6", {{{-6, 0}, {11, 0}, {-6, 0}, {1, 0}}}}, {true, true, true}, {1, 2, 3}},
      {{"2z^2 - 6z + 4", {{{4, 0}, {-6, 0}, {2, 0}, {0, 0}}}}, {true, true, false}, {1, 2}},
      {{"3z + 6", {{{6, 0}, {3, 0}, {0, 0}, {0, 0}}}}, {true, false, false}, {-2}},
      {{"5", {{{5, 0}, {0, 0}, {0, 0}, {0, 0}}}}, {false, false, false}, {}},
      // Every z is a root of the zero polynomial; it answers 0.
      {{"0", {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}}, {true, false, false}, {0}},
      // d1 + sqrt(4 d2^3 + d1^2) cancels to 0 here; the other sign of the square root does not.
      {{"z^3 + 3z^2 + 3z + 2", {{{2, 0}, {3, 0}, {3, 0}, {1, 0}}}}, {true, true, true}, {-2, {-0.5, h}, {-0.5, -h}}},
      // A triple root leaves nothing under either root.
      {{"(z + 1)^3", {{{1, 0}, {3, 0}, {3, 0}, {1, 0}}}}, {true, true, true}, {-1, -1, -1}},
      // c = 0: c^3 and c^2 are powers of 0.
      {{"z^3 - 8", {{{-8, 0}, {0, 0}, {0, 0}, {1, 0}}}}, {true, true, true}, {2, {-1, 2 * h}, {-1, -2 * h}}},
      // b = 0: b^2 is a power of 0.
      {{"z^2 - 4", {{{-4, 0}, {0, 0}, {1, 0}, {0, 0}}}}, {true, true, false}, {-2, 2}},
      {{"(z - i)(z - 2)(z + 1 + i)", {{{-2, 2}, {-1, -1}, {-1, 0}, {1, 0}}}}, {true, true, true}, {{0, 1}, 2, {-1, -1}}},
  };
  for (const TRootCase& c : cases)
  {
    const TCubicRoots roots = Solve(c.polynomial);
    EXPECT_EQ(roots.fFound, c.found) << c.polynomial.name;
    std::vector<Matcher<TComplex>> expected;
    for (const Complex& root : c.roots)
      expected.push_back(IsNearComplex(root, kRootTolerance));
    EXPECT_THAT(FoundRoots(roots), UnorderedElementsAreArray(expected)) << c.polynomial.name;
  }
}

TEST(SolveCubic, AnswersTheRootsOfTheCubicInCardanosOrder)
{
  const TCubicRoots roots = SolveCubic({-6, 0}, {11, 0}, {-6, 0}, {1, 0});
  EXPECT_THAT(roots.fRoot[0], IsNearComplex(Complex(3, 0), kRootTolerance));
  EXPECT_THAT(roots.fRoot[1], IsNearComplex(Complex(1, 0), kRootTolerance));
  EXPECT_THAT(roots.fRoot[2], IsNearComplex(Complex(2, 0), kRootTolerance));
}

Complex Evaluate(const TPolynomial& polynomial, Complex z)
{
  Complex value = 0;
  for (auto coefficient = polynomial.coefficients.rbegin(); coefficient != polynomial.coefficients.rend(); ++coefficient)
    value = value * z + Wide(*coefficient);
  return value;
}

// The size of the terms that cancel at a root: the scale of its residual.
double TermScale(const TPolynomial& polynomial, Complex z)
{
  double scale = 0;
  double power = 1;
  for (const TComplex& coefficient : polynomial.coefficients)
  {
    scale += std::abs(Wide(coefficient)) * power;
    power *= std::abs(z);
  }
  return scale;
}

TEST(SolveCubic, EveryFoundRootSatisfiesThePolynomial)
{
  // Multiple roots move by the square or cube root of the rounding, but the
  // polynomial stays as small as at the exact root.
  const TPolynomial polynomials[] = {
      {"(z - 1)^3", {{{-1, 0}, {3, 0}, {-3, 0}, {1, 0}}}},
      {"(z - 1)^2 (z - 2)", {{{-2, 0}, {5, 0}, {-4, 0}, {1, 0}}}},
      {"(z - 1)^2", {{{1, 0}, {-2, 0}, {1, 0}, {0, 0}}}},
      {"z^3", {{{0, 0}, {0, 0}, {0, 0}, {1, 0}}}},
      {"complex", {{{1, 2}, {-3, 1}, {0.5f, -1}, {2, 1}}}},
      {"z^3 - 6z^2 + 11z - 6", {{{-6, 0}, {11, 0}, {-6, 0}, {1, 0}}}},
      {"z^3 + 3z^2 + 3z + 2", {{{2, 0}, {3, 0}, {3, 0}, {1, 0}}}},
      {"0", {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
  };
  for (const TPolynomial& polynomial : polynomials)
  {
    const std::vector<TComplex> found = FoundRoots(Solve(polynomial));
    EXPECT_FALSE(found.empty()) << polynomial.name;
    for (const TComplex& root : found)
      EXPECT_LE(std::abs(Evaluate(polynomial, Wide(root))), kRootTolerance * TermScale(polynomial, Wide(root)))
          << polynomial.name << " at " << ToString(root);
  }
}

TEST(SolveCubic, NeverFlagsARootThatIsNotANumber)
{
  // d1 overflows single precision and the roots end as inf - inf.
  const TCubicRoots roots = SolveCubic({1e30f, 0}, {1e30f, 0}, {1e30f, 0}, {1e-30f, 0});
  EXPECT_EQ(roots.fFound, (std::array<bool, 3>{false, false, false}));
}
}  // namespace
