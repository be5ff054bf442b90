#pragma once

#include <array>
#include <cstddef>

#include "platform/kit/MCTypes.h"

// A 3×3 real32 matrix stored by rows. A new matrix is zero; the identity is
// the constant kIdentity.
struct TMatrix33
{
  std::array<std::array<real32, 3>, 3> fRows{};

  static const TMatrix33 kIdentity;

  constexpr real32 operator()(std::size_t row, std::size_t column) const { return fRows[row][column]; }
  constexpr real32& operator()(std::size_t row, std::size_t column) { return fRows[row][column]; }

  friend constexpr bool operator==(const TMatrix33&, const TMatrix33&) = default;
};

inline constexpr TMatrix33 TMatrix33::kIdentity{{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};

static_assert(sizeof(TMatrix33) == 36);
