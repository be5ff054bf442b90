#pragma once

#include "platform/kit/TMCColorRGB.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TVector3.h"

// Constants of the module, built before the host's first call.
inline constexpr TMCColorRGBA kOpaqueBlack{0, 0, 0, 1};
inline constexpr TMCColorRGB kWhite{1, 1, 1};
// The direction a light shines along when it has no direction of its own.
inline constexpr TVector3 kNegativeZ{0, 0, -1};
