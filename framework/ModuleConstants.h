#pragma once

#include "platform/kit/TMCColorRGB.h"
#include "platform/kit/TMCColorRGBA.h"

// Constants of the module, built before the host's first call.
inline constexpr TMCColorRGBA kOpaqueBlack{0, 0, 0, 1};
inline constexpr TMCColorRGB kWhite{1, 1, 1};
