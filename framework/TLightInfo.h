#pragma once

#include <cstddef>

#include "platform/kit/MCTypes.h"
#include "platform/kit/TMCColorRGB.h"
#include "platform/kit/TVector3.h"

// A light's description as the host gives it. A new record is all zero: the
// host fills every field the module reads.
struct TLightInfo
{
  // 1: no distance falloff; 3: a spot light.
  int32 fLightType = 0;
  TMCColorRGB fLightColor;
  TMCColorRGB fLightColor2;
  TVector3 fLightVector1;
  TVector3 fLightVector2;
  // Spot cone angles in degrees, the wider first.
  real32 fAngleA = 0;
  real32 fAngleB = 0;
  // Falloff starts at fRangeNear; beyond fRangeFar the light does not count.
  real32 fRangeNear = 0;
  real32 fRangeFar = 0;
};

static_assert(sizeof(TLightInfo) == 68);
static_assert(offsetof(TLightInfo, fLightColor) == 4);
static_assert(offsetof(TLightInfo, fLightColor2) == 16);
static_assert(offsetof(TLightInfo, fLightVector1) == 28);
static_assert(offsetof(TLightInfo, fLightVector2) == 40);
static_assert(offsetof(TLightInfo, fAngleA) == 52);
static_assert(offsetof(TLightInfo, fAngleB) == 56);
static_assert(offsetof(TLightInfo, fRangeNear) == 60);
static_assert(offsetof(TLightInfo, fRangeFar) == 64);
