#pragma once

#include <array>
#include <cstddef>

#include "framework/OutputKinds.h"
#include "framework/TChildShader.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TMCFixedString.h"

// MultiPassControl: the pass level a MultiPassManager selects its pass by,
// either one of ten fixed levels or read from a child.
//
// | field       | type        | meaning                                          | default |
// |-------------|-------------|--------------------------------------------------|---------|
// | fTextFields | 10 x string | notes for the artist; the shader ignores them    | empty   |
// | fLevel      | code        | "LONE" to "LTEN": level n, (n - 0.5) / 10;       | "LREF"  |
// |             |             | "LREF": the child's value; any other code: 0     |         |
// | fShader     | child       | the shader read in the "LREF" level              | none    |
struct TMultiPassControlParameters
{
  std::array<TMCFixedString255, 10> fTextFields{};
  uint32 fLevel = MakeFourCC("LREF");
  TMCCountedPtr<IHostParameterComponent> fShader;

  // The text fields are not compared: they are notes that change nothing the shader renders.
  bool SameAs(const TMultiPassControlParameters& other) const;
};

static_assert(sizeof(TMultiPassControlParameters) == 2816);
static_assert(offsetof(TMultiPassControlParameters, fTextFields) == 0);
static_assert(sizeof(TMultiPassControlParameters::fTextFields) == 2800, "ten text fields of 280 bytes");
static_assert(offsetof(TMultiPassControlParameters, fLevel) == 2800);
static_assert(offsetof(TMultiPassControlParameters, fShader) == 2808);

class MultiPassControl
  : public TShaderClass<TMultiPassControlParameters,
                        TShaderTraits{.inputNeeds = 0x20,
                                      .op05Answer = false,
                                      .outputKinds = kOutputValue}>
{
public:
  MCErr ParametersChanged() override;
  real32 EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn) override;

private:
  // Acquired by ParametersChanged.
  TChildShader fChildShader;
  // A colour child that writes nothing gives the colour left here last.
  TMCColorRGBA fScratchColor;
};
