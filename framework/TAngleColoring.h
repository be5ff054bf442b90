#pragma once

#include <cstddef>
#include <type_traits>

#include "framework/ShiftCodes.h"
#include "framework/TColorKey.h"
#include "platform/kit/MCTypes.h"

// How a block turns an angle at the shaded point into a colour: the angle
// measured from a fixed direction, optionally shifted by a child, shown on a
// seven-key colour ramp or as grey. Iridescent and Curvature hold it.
//
// | field         | type   | meaning                                          | default       |
// |---------------|--------|--------------------------------------------------|---------------|
// | fKeys         | key[7] | the ramp, key 0 first                            | purple to red |
// |               |        |                                                  | every 15°     |
// | fClampLastKey | bool   | from the last key's angle on, it weighs fully    | false         |
// | fOneWidth     | bool   | every key takes key 0's width                    | true          |
// | fGrey         | bool   | the angle as a share of a half turn, as grey     | false         |
// | fInvert       | bool   | the grey taken from 1                            | false         |
// | fAzimuth      | real32 | degrees; the fixed direction's turn about Z      | 0             |
// | fElevation    | real32 | degrees; its tilt towards Z                      | 0             |
// | fAngleMode    | code   | "SHMX": the child shifts the angle; any other    | "SMMX"        |
// |               |        | value: the angle is used as it is                |               |
struct TAngleColoring
{
  TColorKeys fKeys = kDefaultColorKeys;
  bool fClampLastKey = false;
  bool fOneWidth = true;
  bool fGrey = false;
  bool fInvert = false;
  real32 fAzimuth = 0;
  real32 fElevation = 0;
  uint32 fAngleMode = kUnshifted;

  // Compares the keys (TColorKey::SameAs, alpha left out: the ramp never
  // reads it), then fAzimuth, fElevation, fClampLastKey, fOneWidth, fGrey,
  // fInvert and fAngleMode.
  bool SameAs(const TAngleColoring& other) const;
};

static_assert(sizeof(TAngleColoring) == 184);
static_assert(alignof(TAngleColoring) == 4);
static_assert(std::is_standard_layout_v<TAngleColoring>);
static_assert(offsetof(TAngleColoring, fKeys) == 0);
static_assert(offsetof(TAngleColoring, fClampLastKey) == 168);
static_assert(offsetof(TAngleColoring, fOneWidth) == 169);
static_assert(offsetof(TAngleColoring, fGrey) == 170);
static_assert(offsetof(TAngleColoring, fInvert) == 171);
static_assert(offsetof(TAngleColoring, fAzimuth) == 172);
static_assert(offsetof(TAngleColoring, fElevation) == 176);
static_assert(offsetof(TAngleColoring, fAngleMode) == 180);
