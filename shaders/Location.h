#pragma once

#include <array>
#include <cstddef>

#include "framework/LastAcceptedValue.h"
#include "framework/OutputKinds.h"
#include "framework/TChildShader.h"
#include "framework/TShaderClass.h"

// One axis of Location's block: a band between two coordinates across which
// the value ramps between 1 and 0.
//
// | field          | type   | meaning                                           | default |
// |----------------|--------|---------------------------------------------------|---------|
// | fFrom, fTo     | real32 | the band's ends, in either order                  | 0, 0    |
// | fEnabled       | bool   | the axis takes part                               | false   |
// | fRampDirection | code   | "GRTR": falling, 1 at and below the lower end, 0  | "GRTR"  |
// |                |        | at and above the upper; any other value: rising   |         |
struct TLocationAxis
{
  real32 fFrom = 0;
  real32 fTo = 0;
  bool fEnabled = false;
  uint32 fRampDirection = MakeFourCC("GRTR");

  friend bool operator==(const TLocationAxis&, const TLocationAxis&) = default;
};

static_assert(sizeof(TLocationAxis) == 16);
static_assert(offsetof(TLocationAxis, fTo) == 4);
static_assert(offsetof(TLocationAxis, fEnabled) == 8);
static_assert(offsetof(TLocationAxis, fRampDirection) == 12);

// Location: marks regions of space by bands on the three axes.
//
// | field       | type     | meaning                                            | default |
// |-------------|----------|----------------------------------------------------|---------|
// | fAxes       | axis[3]  | the bands on X, Y and Z                            | above   |
// | fCombine    | code     | "ORMD": the minimum of the enabled axes; any other | "ORMD"  |
// |             |          | value: 1 once an axis reaches 1, else the last     |         |
// | fPointSpace | code     | "GLBL": the global point; any other: the local one | "GLBL"  |
// | fModulate   | bool     | the child shifts the coordinate                    | false   |
// | fBlur       | int32    | percent of the band a child value of 1 shifts by   | 0       |
// | fShader     | child    | the shader whose value shifts the coordinate       | none    |
struct TLocationParameters
{
  std::array<TLocationAxis, 3> fAxes{};
  uint32 fCombine = MakeFourCC("ORMD");
  uint32 fPointSpace = MakeFourCC("GLBL");
  bool fModulate = false;
  int32 fBlur = 0;
  TMCCountedPtr<IHostParameterComponent> fShader;

  bool SameAs(const TLocationParameters& other) const;
};

static_assert(sizeof(TLocationParameters) == 72);
static_assert(offsetof(TLocationParameters, fAxes) == 0);
static_assert(offsetof(TLocationParameters, fCombine) == 48);
static_assert(offsetof(TLocationParameters, fPointSpace) == 52);
static_assert(offsetof(TLocationParameters, fModulate) == 56);
static_assert(offsetof(TLocationParameters, fBlur) == 60);
static_assert(offsetof(TLocationParameters, fShader) == 64);

class Location
  : public TShaderClass<TLocationParameters,
                        TShaderTraits{.inputNeeds = 0x42,
                                      .op05Answer = true,
                                      .outputKinds = kOutputValue}>
{
public:
  Location();

  MCErr ParametersChanged() override;
  real32 EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn) override;

private:
  // An axis's band as evaluation reads it, ends in order.
  struct TAxisRamp
  {
    real32 lower = 0;
    real32 upper = 0;
    bool enabled = false;
    bool falling = true;
  };

  void DeriveAxisRamps();
  // The child's value scaled by fBlur: the percent of a band to shift by.
  real32 BlurByChild(bool& fullArea, ShadingIn& shadingIn);
  real32 Coordinate(const ShadingIn& shadingIn, std::size_t axis) const;
  real32 Combine(const std::array<real32, 3>& results) const;

  TChildShader fChildShader;
  // The axes' bands, derived once per parameter change rather than at every point.
  std::array<TAxisRamp, 3> fAxisRamps;
  TLastAcceptedValue fLastChildValue;
  TMCColorRGBA fChildColor;
};
