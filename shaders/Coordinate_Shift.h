#pragma once

#include <array>
#include <cstddef>

#include "framework/OutputKinds.h"
#include "framework/TChildShader.h"
#include "framework/TShaderClass.h"
#include "platform/interfaces/I3DShScene.h"
#include "platform/interfaces/IHostTreeElement.h"
#include "platform/kit/TMCFixedString.h"
#include "platform/kit/TVector3.h"

// Coordinate_Shift: moves the shading point before its child shades it.
//
// | field        | type       | meaning                                          | default     |
// |--------------|------------|--------------------------------------------------|-------------|
// | fShiftMode   | code       | "OBJM": shift by the position of fObjectName;    | "OFFM"      |
// |              |            | any other value: shift by fFixedOffset           |             |
// | fObjectName  | string 255 | the element whose position is the shift          | empty       |
// | fFixedOffset | TVector3   | the shift in offset mode                         | (0, 0, 0)   |
// | fShiftGlobal | bool[3]    | per axis X, Y, Z: shift the global point         | all true    |
// | fShiftLocal  | bool[3]    | per axis X, Y, Z: shift the local point          | all false   |
// | fShader      | child      | the shader that shades the moved point           | none        |
struct TCoordinateShiftParameters
{
  uint32 fShiftMode = MakeFourCC("OFFM");
  TMCFixedString255 fObjectName;
  TVector3 fFixedOffset{0, 0, 0};
  std::array<bool, 3> fShiftGlobal{true, true, true};
  std::array<bool, 3> fShiftLocal{false, false, false};
  TMCCountedPtr<IHostParameterComponent> fShader;

  bool SameAs(const TCoordinateShiftParameters& other) const;
};

static_assert(sizeof(TCoordinateShiftParameters) == 320);
static_assert(offsetof(TCoordinateShiftParameters, fObjectName) == 8);
static_assert(offsetof(TCoordinateShiftParameters, fFixedOffset) == 288);
static_assert(offsetof(TCoordinateShiftParameters, fShiftGlobal) == 300);
static_assert(offsetof(TCoordinateShiftParameters, fShiftLocal) == 303);
static_assert(offsetof(TCoordinateShiftParameters, fShader) == 312);

// NOLINTNEXTLINE(readability-identifier-naming): the class's published name
class Coordinate_Shift
  : public TShaderClass<TCoordinateShiftParameters,
                        TShaderTraits{.inputNeeds = 0x3FE,
                                      .op05Answer = false,
                                      .outputKinds = kOutputShading}>
{
public:
  MCErr ParametersChanged() override;
  MCErr EvaluateShading(ShadingOut& result, ShadingIn& shadingIn) override;

private:
  bool FollowsObject() const { return fParameters.fShiftMode == MakeFourCC("OBJM"); }
  // Takes the position of the element named fName as the shift; a failed
  // lookup keeps the shift of the previous evaluation.
  void ShiftToObject(const ShadingIn& shadingIn);
  void ShiftPoints(ShadingIn& shadingIn) const;

  // Declared in the reverse of the order they are let go.
  TChildShader fChildShader;
  TMCCountedPtr<IHostTreeElement> fShadedElement;
  TMCCountedPtr<I3DShScene> fScene;
  TMCCountedPtr<IHostTreeElement> fObjectElement;
  // Copied from the block by ParametersChanged: a new name takes effect there.
  TMCFixedString255 fName;
  // A failed lookup keeps the shift of the previous evaluation.
  TVector3 fShift{0, 0, 0};
  // A child that writes nothing passes on what it gave last.
  real32 fChildValue = 0;
  TMCColorRGBA fChildColor;
};
