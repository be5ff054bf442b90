#pragma once

#include <cstddef>

#include "platform/kit/MCTypes.h"

// Which parts of the shading context a shader reads: each shader ORs its bits
// into fNeedsMask and clears fExtraMask.
struct ShadingNeeds
{
  uint16 fNeedsMask = 0;
  uint16 fExtraMask = 0xFFFF;
};

static_assert(sizeof(ShadingNeeds) == 4);
static_assert(offsetof(ShadingNeeds, fExtraMask) == 2);
