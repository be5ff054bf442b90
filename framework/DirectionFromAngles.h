#pragma once

#include "platform/kit/MCTypes.h"
#include "platform/kit/TVector3.h"

// The fixed direction a block gives by two angles in degrees: the X axis
// tilted by `elevation` towards Z, then turned by `azimuth` about Z, that is
// (cos e cos a, −cos e sin a, sin e) of unit length. Azimuth 90 gives
// (0, −1, 0), elevation 90 gives (0, 0, 1).
TVector3 DirectionFromAngles(real32 azimuth, real32 elevation);
