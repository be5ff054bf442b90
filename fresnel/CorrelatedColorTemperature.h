#pragma once

#include "fresnel/TColorXYZ.h"
#include "platform/kit/MCTypes.h"

// The correlated colour temperature of a colour, by Robertson's method: the
// colour's CIE 1960 (u, v) is placed between two isotemperature lines and the
// reciprocal temperature interpolated between theirs.
//
// Answers 0 and writes the temperature in kelvin; answers -1 and leaves
// `temperature` as it was for black and for a colour that lies between no two
// lines (below about 1667 K or beyond the table's blue end).
int32 CorrelatedColorTemperature(TColorXYZ colour, real32& temperature);
