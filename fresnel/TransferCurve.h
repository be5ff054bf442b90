#pragma once

#include "fresnel/TColorSystem.h"
#include "platform/kit/TMCColorRGB.h"

// The transfer curves that encode linear RGB for display, chosen by a colour
// system's fTransfer: 0 the Rec. 709 curve, 1 the sRGB curve, any other g a
// power of 1/g, odd about 0.

real32 EncodeChannel(TColorSystem system, real32 channel);

// EncodeChannel on red, green and blue in turn.
TMCColorRGB EncodeRGB(TColorSystem system, TMCColorRGB colour);
