#pragma once

#include <array>
#include <cstddef>

#include "fresnel/TComplex.h"
#include "fresnel/TFresnelMedia.h"

// The Fresnel shader's power coefficients sampled at 1024 angles: sample i
// belongs to i x pi / 1023, so sample 0 is head-on and sample 1023 is pi,
// the back of the surface seen head-on.
inline constexpr std::size_t kCoefficientSampleCount = 1024;

using TCoefficientTable = std::array<real32, kCoefficientSampleCount>;

// The angle of sample i, formed in double and rounded to single.
real32 SampleAngle(std::size_t i);

// The s and p coefficients of one output at every sample angle. A
// coefficient that is not a number is stored as 0: the media it came from
// transmit and reflect nothing the shader could show.
using TCoefficient = TComplex (*)(const TFresnelMedia&, TComplex);
void FillCoefficientTables(const TFresnelMedia& media, TCoefficient s, TCoefficient p, TCoefficientTable& sTable,
                           TCoefficientTable& pTable);

// x rounded to the nearer integer, halves away from the floor: the ceiling
// when the fraction (with the sign of x) is 0.5 or more, else the floor.
int32 RoundHalfUp(real32 x);

// The coefficient at an angle for light that is `sPercent` percent
// s-polarised: both tables interpolated between the two samples around the
// angle and mixed. An interpolation outside [0, 1] takes the nearest sample
// instead. The angle is taken within [0, pi]; one that is not a number is 0.
real32 LookupCoefficient(const TCoefficientTable& sTable, const TCoefficientTable& pTable, real32 sPercent,
                         real32 angle);
