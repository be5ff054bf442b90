#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/kit/MCTypes.h"

// Three values in double precision: a column vector for TMatrix3.
using TReal64Triple = std::array<real64, 3>;

// A 3x3 matrix in double precision, stored by rows: the colour conversions do
// their matrix work in double and store the results as real32.
struct TMatrix3
{
  std::array<TReal64Triple, 3> fRows{};

  static constexpr TMatrix3 FromColumns(const TReal64Triple& c0, const TReal64Triple& c1, const TReal64Triple& c2)
  {
    return {{{{c0[0], c1[0], c2[0]}, {c0[1], c1[1], c2[1]}, {c0[2], c1[2], c2[2]}}}};
  }

  constexpr TReal64Triple operator*(const TReal64Triple& v) const
  {
    TReal64Triple result{};
    for (std::size_t r = 0; r < 3; ++r)
      result[r] = fRows[r][0] * v[0] + fRows[r][1] * v[1] + fRows[r][2] * v[2];
    return result;
  }

  // The matrix times diag(scale): column c multiplied by scale[c].
  constexpr TMatrix3 ScaledColumns(const TReal64Triple& scale) const
  {
    TMatrix3 result = *this;
    for (TReal64Triple& row : result.fRows)
      for (std::size_t c = 0; c < 3; ++c)
        row[c] *= scale[c];
    return result;
  }

  constexpr real64 Cofactor(std::size_t row, std::size_t column) const
  {
    const std::size_t r0 = (row + 1) % 3;
    const std::size_t r1 = (row + 2) % 3;
    const std::size_t c0 = (column + 1) % 3;
    const std::size_t c1 = (column + 2) % 3;
    return fRows[r0][c0] * fRows[r1][c1] - fRows[r0][c1] * fRows[r1][c0];
  }

  constexpr real64 Determinant() const
  {
    return fRows[0][0] * Cofactor(0, 0) + fRows[0][1] * Cofactor(0, 1) + fRows[0][2] * Cofactor(0, 2);
  }

  // The inverse by cofactors; none for a singular matrix.
  constexpr std::optional<TMatrix3> Inverse() const
  {
    const real64 determinant = Determinant();
    if (determinant == 0)
      return std::nullopt;
    TMatrix3 inverse;
    for (std::size_t r = 0; r < 3; ++r)
      for (std::size_t c = 0; c < 3; ++c)
        inverse.fRows[r][c] = Cofactor(c, r) / determinant;
    return inverse;
  }
};
