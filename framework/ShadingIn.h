#pragma once

#include <cstddef>

#include "platform/kit/MCTypes.h"
#include "platform/kit/TVector2.h"
#include "platform/kit/TVector3.h"

class IMCUnknown;

// The shading context of one point, filled by the host and handed by
// reference to every evaluation and on to the children it evaluates. A new
// record is all zero except its four directions (1, 0, 0) and its request mask.
struct ShadingIn
{
  TVector3 fGlobalPoint;
  TVector3 fGlobalNormal{1, 0, 0};
  TVector3 fLocalPoint;
  TVector3 fLocalNormal{1, 0, 0};
  TVector2 fUV;
  TVector3 fAuxVector1;
  TVector3 fAuxVector2;
  TVector3 fAuxVector3;
  TVector3 fAuxVector4;
  TVector2 fAuxUV1;
  TVector2 fAuxUV2;
  TVector3 fAuxVector5;
  TVector3 fAuxVector6;
  TVector3 fAuxVector7;
  TVector3 fAuxVector8;
  TVector3 fIsoU;
  TVector3 fIsoV;
  uint64 fAuxWord1 = 0;
  uint32 fRequestMask = 0xFFFFF;
  uint32 fResultMask = 0;
  IMCUnknown* fInstance = nullptr;
  uint64 fAuxWord2 = 0;
  TVector3 fAuxDirection1{1, 0, 0};
  TVector3 fAuxDirection2{1, 0, 0};
};

// What the result mask says once a child's full shading has been taken whole.
inline constexpr uint32 kFullShadingResult = 0x7FF;

static_assert(sizeof(ShadingIn) == 248);
static_assert(offsetof(ShadingIn, fGlobalNormal) == 12);
static_assert(offsetof(ShadingIn, fLocalPoint) == 24);
static_assert(offsetof(ShadingIn, fLocalNormal) == 36);
static_assert(offsetof(ShadingIn, fUV) == 48);
static_assert(offsetof(ShadingIn, fAuxVector1) == 56);
static_assert(offsetof(ShadingIn, fAuxUV1) == 104);
static_assert(offsetof(ShadingIn, fAuxUV2) == 112);
static_assert(offsetof(ShadingIn, fAuxVector5) == 120);
static_assert(offsetof(ShadingIn, fIsoU) == 168);
static_assert(offsetof(ShadingIn, fIsoV) == 180);
static_assert(offsetof(ShadingIn, fAuxWord1) == 192);
static_assert(offsetof(ShadingIn, fRequestMask) == 200);
static_assert(offsetof(ShadingIn, fResultMask) == 204);
static_assert(offsetof(ShadingIn, fInstance) == 208);
static_assert(offsetof(ShadingIn, fAuxWord2) == 216);
static_assert(offsetof(ShadingIn, fAuxDirection1) == 224);
static_assert(offsetof(ShadingIn, fAuxDirection2) == 236);
