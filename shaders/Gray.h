#pragma once

#include <cstddef>

#include "framework/OutputKinds.h"
#include "framework/TChildShader.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TMCColorRGB.h"

// Gray: greys the colour of its child.
//
// | field         | type   | meaning                                        | default |
// |---------------|--------|------------------------------------------------|---------|
// | fSaturation   | real32 | percent added to the HSL saturation (HSL mode) | 0       |
// | fRedGain      | real32 | percent added in the red hue region            | 0       |
// | fGreenGain    | real32 | percent added in the green hue region          | 0       |
// | fBlueGain     | real32 | percent added in the blue hue region           | 0       |
// | fMode         | code   | "GRSC": luminance grey; else HSL shift         | "GRSC"  |
// | fShader       | child  | the shader whose colour is greyed              | none    |
// | fGreyColor... | bool   | full shading: which colours to grey            | false   |
struct TGrayParameters
{
  real32 fSaturation = 0;
  real32 fRedGain = 0;
  real32 fGreenGain = 0;
  real32 fBlueGain = 0;
  uint32 fMode = MakeFourCC("GRSC");
  TMCCountedPtr<IHostParameterComponent> fShader;
  bool fGreyColor = false;
  bool fGreyColor3 = false;
  bool fGreyColor2 = false;
  bool fGreyColor4 = false;

  // The four flags are not compared: the host has always taken Grays that differ only in them as the same.
  bool SameAs(const TGrayParameters& other) const;
};

static_assert(sizeof(TGrayParameters) == 40);
static_assert(offsetof(TGrayParameters, fRedGain) == 4);
static_assert(offsetof(TGrayParameters, fGreenGain) == 8);
static_assert(offsetof(TGrayParameters, fBlueGain) == 12);
static_assert(offsetof(TGrayParameters, fMode) == 16);
static_assert(offsetof(TGrayParameters, fShader) == 24);
static_assert(offsetof(TGrayParameters, fGreyColor) == 32);
static_assert(offsetof(TGrayParameters, fGreyColor3) == 33);
static_assert(offsetof(TGrayParameters, fGreyColor2) == 34);
static_assert(offsetof(TGrayParameters, fGreyColor4) == 35);

class Gray
  : public TShaderClass<TGrayParameters,
                        TShaderTraits{.inputNeeds = 0x3FE,
                                      .op05Answer = false,
                                      .outputKinds = kOutputColor | kOutputShading}>
{
public:
  MCErr ParametersChanged() override;
  real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) override;
  MCErr EvaluateShading(ShadingOut& result, ShadingIn& shadingIn) override;

  // The HSL shift of a colour by the saturation and the hue-region gains.
  TMCColorRGBA GraySaturate(const TMCColorRGBA& color) const;

private:
  bool InGreyMode() const { return fParameters.fMode == MakeFourCC("GRSC"); }
  // Greys the red, green and blue of one colour of a shading result.
  template <class Color>
  void GreyChannels(Color& color) const;

  // The child and the kinds it offered, acquired when the parameters change.
  TChildShader fChildShader;
  // The gains as fractions and the flags, derived once per parameter change rather than at every point.
  real32 fRedFactor = 0;
  real32 fGreenFactor = 0;
  real32 fBlueFactor = 0;
  bool fGreyColor = false;
  bool fGreyColor3 = false;
  bool fGreyColor2 = false;
  bool fGreyColor4 = false;
  // A child may leave the colour it is asked for unwritten: the HSL shift
  // then reads the one it gave before.
  TMCColorRGBA fScratchColor;
};
