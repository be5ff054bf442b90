#pragma once

#include <cstddef>

#include "framework/OutputKinds.h"
#include "framework/TChildShader.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TVector2.h"

// Key: a colour key on its child, answered as a matte or a cut-out.
//
// | field           | type     | meaning                                          | default      |
// |-----------------|----------|--------------------------------------------------|--------------|
// | fRedTolerance   | TVector2 | lower (x) and upper (y) edge of the red window,  | (-1, 1)      |
// |                 |          | in hundredths off the key's red                  |              |
// | fGreenTolerance | TVector2 | the same for green                               | (-1, 1)      |
// | fBlueTolerance  | TVector2 | the same for blue                                | (-1, 1)      |
// | fMode           | code     | "KEYM": matte; any other value: cut-out          | "KEYM"       |
// | fKeyColor       | RGBA     | the key colour; R, G and B are keyed             | (0, 1, 0, 1) |
// | fShader         | child    | the shader whose colour is keyed                 | none         |
struct TKeyParameters
{
  TVector2 fRedTolerance{-1, 1};
  TVector2 fGreenTolerance{-1, 1};
  TVector2 fBlueTolerance{-1, 1};
  uint32 fMode = MakeFourCC("KEYM");
  TMCColorRGBA fKeyColor{0, 1, 0, 1};
  TMCCountedPtr<IHostParameterComponent> fShader;

  bool SameAs(const TKeyParameters& other) const;
};

static_assert(sizeof(TKeyParameters) == 56);
static_assert(offsetof(TKeyParameters, fGreenTolerance) == 8);
static_assert(offsetof(TKeyParameters, fBlueTolerance) == 16);
static_assert(offsetof(TKeyParameters, fMode) == 24);
static_assert(offsetof(TKeyParameters, fKeyColor) == 28);
static_assert(offsetof(TKeyParameters, fShader) == 48);

class Key
  : public TShaderClass<TKeyParameters,
                        TShaderTraits{.inputNeeds = 0x20,
                                      .op05Answer = false,
                                      .outputKinds = kOutputColor}>
{
public:
  MCErr ParametersChanged() override;
  real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) override;

private:
  bool ChildColorMatches() const;

  TChildShader fChildShader;
  // Each channel's window around the key colour, derived once per parameter change rather than at every point.
  TVector2 fRedWindow;
  TVector2 fGreenWindow;
  TVector2 fBlueWindow;
  TMCColorRGBA fChildColor;
};
