#pragma once

#include <array>
#include <cstddef>

#include "framework/TRay.h"
#include "framework/TRayHit.h"
#include "platform/kit/MCTypes.h"

// One call of the host's ray intersection: the ray, the record the host
// fills on a hit, and the window of distances along the ray that count.
struct TRayCastRequest
{
  TRayCastRequest(TRayHit& hit, TRay& ray) : fRay(&ray), fHit(&hit) {}

  real32 fMinDistance = 0.0f;
  real32 fMaxDistance = 1e30f;
  TRay* fRay;
  TRayHit* fHit;
  std::array<int32, 3> fAuxIndices{-1, -1, -1};
  uint32 fUnused = 0;
  std::array<uint64, 2> fAuxWords{};
};

static_assert(sizeof(TRayCastRequest) == 56);
static_assert(offsetof(TRayCastRequest, fMaxDistance) == 4);
static_assert(offsetof(TRayCastRequest, fRay) == 8);
static_assert(offsetof(TRayCastRequest, fHit) == 16);
static_assert(offsetof(TRayCastRequest, fAuxIndices) == 24);
static_assert(offsetof(TRayCastRequest, fUnused) == 36);
static_assert(offsetof(TRayCastRequest, fAuxWords) == 40);
