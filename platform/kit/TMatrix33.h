#pragma once

#include <array>
#include <cstddef>

#include "platform/kit/MCTypes.h"
#include "platform/kit/TVector3.h"

// A 3×3 real32 matrix stored by rows. A new matrix is zero; the identity is
// the constant kIdentity.
struct TMatrix33
{
  std::array<std::array<real32, 3>, 3> fRows{};

  static const TMatrix33 kIdentity;

  constexpr real32 operator()(std::size_t row, std::size_t column) const { return fRows[row][column]; }
  constexpr real32& operator()(std::size_t row, std::size_t column) { return fRows[row][column]; }

  constexpr TVector3 Row(std::size_t row) const { return {fRows[row][0], fRows[row][1], fRows[row][2]}; }
  constexpr TVector3 Column(std::size_t column) const
  {
    return {fRows[0][column], fRows[1][column], fRows[2][column]};
  }

  friend constexpr bool operator==(const TMatrix33&, const TMatrix33&) = default;
};

inline constexpr TMatrix33 TMatrix33::kIdentity{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};

static_assert(sizeof(TMatrix33) == 36);

// M·x with x as a column: each row dotted with x, in double, stored as real32.
constexpr TVector3 operator*(const TMatrix33& m, const TVector3& x)
{
  return {static_cast<real32>(DotProduct(m.Row(0), x)), static_cast<real32>(DotProduct(m.Row(1), x)),
          static_cast<real32>(DotProduct(m.Row(2), x))};
}

// x·M with x as a row: component i is x dotted with column i.
constexpr TVector3 operator*(const TVector3& x, const TMatrix33& m)
{
  return {static_cast<real32>(DotProduct(x, m.Column(0))), static_cast<real32>(DotProduct(x, m.Column(1))),
          static_cast<real32>(DotProduct(x, m.Column(2)))};
}

// Every element times `factor`, in double, stored as real32.
constexpr TMatrix33 operator*(const TMatrix33& m, real32 factor)
{
  TMatrix33 product;
  for (std::size_t row = 0; row < 3; ++row)
    for (std::size_t column = 0; column < 3; ++column)
      product(row, column) = static_cast<real32>(static_cast<real64>(m(row, column)) * factor);
  return product;
}

constexpr TMatrix33 operator*(real32 factor, const TMatrix33& m)
{
  return m * factor;
}
