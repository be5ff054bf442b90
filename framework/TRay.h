#pragma once

#include <array>
#include <cstddef>

#include "platform/kit/MCTypes.h"
#include "platform/kit/TVector3.h"

// A ray for the host's ray intersection: its origin and direction; the rest
// of the record starts at zero.
struct TRay
{
  TRay(const TVector3& origin, const TVector3& direction) : fOrigin(origin), fDirection(direction) {}

  TVector3 fOrigin;
  TVector3 fDirection;
  std::array<TVector3, 4> fAuxVectors{TVector3::kZero, TVector3::kZero, TVector3::kZero, TVector3::kZero};
  uint8 fFlag = 0;
  std::array<uint8, 3> fUnused{};
};

static_assert(sizeof(TRay) == 76);
static_assert(offsetof(TRay, fDirection) == 12);
static_assert(offsetof(TRay, fAuxVectors) == 24);
static_assert(offsetof(TRay, fFlag) == 72);
