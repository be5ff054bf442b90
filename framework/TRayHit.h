#pragma once

#include <array>
#include <cstddef>

#include "framework/ShadingIn.h"
#include "platform/kit/MCTypes.h"
#include "platform/kit/TAffineTransform.h"
#include "platform/kit/TMatrix33.h"
#include "platform/kit/TVector3.h"

// What the host's ray intersection reports about a hit: the shading context
// at the hit point and, beside it, the derivatives of the normal there. A new
// record carries the caller's tag, identity transforms and two set flags;
// everything else starts at zero.
struct TRayHit
{
  // What the host may leave in a hit record to be called, with the record,
  // once the caller has taken the hit; null when there is nothing to do.
  using CompletionCallback = void (*)(TRayHit& hit);

  explicit TRayHit(uint32 tag) : fTag(tag) {}

  ShadingIn fShadingIn;
  real32 fDistance = 0;
  std::array<uint8, 4> fUnused1{};
  TVector3 fAuxVector1;
  TAffineTransform fTransform1;
  TAffineTransform fTransform2;
  TMatrix33 fNormalDerivatives;
  TVector3 fAuxVector2;
  TVector3 fAuxVector3;
  uint32 fTag;
  std::array<uint8, 28> fUnused2{};
  void* fAuxPointer = nullptr;
  TVector3 fAuxVector4 = TVector3::kZero;
  std::array<uint8, 12> fUnused3{};
  CompletionCallback fCompletion = nullptr;
  uint64 fAuxWord2 = 0;
  uint8 fFlag1 = 1;
  uint8 fFlag2 = 1;
  // Set by the caller before it calls the completion.
  uint8 fFlag3 = 0;
  std::array<uint8, 5> fUnused4{};
};

static_assert(sizeof(TRayHit) == 512);
static_assert(offsetof(TRayHit, fDistance) == 248);
static_assert(offsetof(TRayHit, fAuxVector1) == 256);
static_assert(offsetof(TRayHit, fTransform1) == 268);
static_assert(offsetof(TRayHit, fTransform2) == 316);
static_assert(offsetof(TRayHit, fNormalDerivatives) == 364);
static_assert(offsetof(TRayHit, fAuxVector2) == 400);
static_assert(offsetof(TRayHit, fAuxVector3) == 412);
static_assert(offsetof(TRayHit, fTag) == 424);
static_assert(offsetof(TRayHit, fAuxPointer) == 456);
static_assert(offsetof(TRayHit, fAuxVector4) == 464);
static_assert(sizeof(TRayHit::CompletionCallback) == 8);
static_assert(offsetof(TRayHit, fCompletion) == 488);
static_assert(offsetof(TRayHit, fAuxWord2) == 496);
static_assert(offsetof(TRayHit, fFlag1) == 504);
static_assert(offsetof(TRayHit, fFlag2) == 505);
static_assert(offsetof(TRayHit, fFlag3) == 506);
