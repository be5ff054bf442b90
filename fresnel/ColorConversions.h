#pragma once

#include "fresnel/TColorLab.h"
#include "fresnel/TColorSystem.h"
#include "fresnel/TColorXYZ.h"
#include "fresnel/TColorxyY.h"
#include "platform/kit/TMCColorRGB.h"

// Conversions between xyY, CIE XYZ, CIELAB and the linear RGB of a colour
// system. All are pure functions of their arguments.

// The CIELAB compression function f(t).
real32 LabF(real32 t);

// (x, y, Y) to XYZ; a chromaticity with y = 0 gives black.
TColorXYZ xyYToXYZ(TColorxyY colour);

// A white's (x, y, Y) to XYZ as the illuminant's colour and temperature take
// it: as xyYToXYZ, but with Z formed in double.
TColorXYZ WhiteXYZ(TColorxyY white);

// XYZ to its chromaticity and luminance; black, which has no chromaticity,
// gives x = y = 0.
TColorxyY XYZToxyY(TColorXYZ colour);

// CIELAB relative to a white; a white component of 0 counts as no light in
// that component.
TColorLab XYZToLab(TColorXYZ colour, TColorXYZ white);
TColorXYZ LabToXYZ(TColorLab colour, TColorXYZ white);

// The XYZ of (x, y, Y) adapted from the white of `source` to the white of
// `destination` by the linear Bradford transform.
TColorXYZ BradfordAdapt(TColorSystem source, TColorSystem destination, TColorxyY colour);

// The linear RGB of a colour, given relative to the white of `primaries`, in
// the primaries of `primaries` scaled so that the white of `white` (Y = 1)
// is R = G = B = 1. Neither clipped nor encoded. Primaries that span no
// colour space give black.
TMCColorRGB XYZToRGB(TColorSystem primaries, TColorSystem white, TColorxyY colour);

// The reverse of XYZToRGB.
TColorXYZ RGBToXYZ(TColorSystem primaries, TColorSystem white, TMCColorRGB colour);

// Lifts a colour with a negative channel until its smallest channel is 0,
// then scales it down until no channel exceeds 1. False when nothing changed.
bool ConstrainRGB(TMCColorRGB& colour);

// Scales a colour so that its largest channel is 1, when that is above 0.
void NormalizeRGB(TMCColorRGB& colour);
