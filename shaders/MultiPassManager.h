#pragma once

#include <array>
#include <cstddef>

#include "framework/OutputKinds.h"
#include "framework/TChildShader.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TMCFixedString.h"

// MultiPassManager: renders one of ten pass shaders, chosen per point by the
// value of a control shader; a MultiPassControl's level n selects pass n.
//
// | field       | type        | meaning                                         | default |
// |-------------|-------------|-------------------------------------------------|---------|
// | fTextFields | 10 x string | notes for the artist; the shader ignores them   | empty   |
// | fShaders    | 11 x child  | [0] the control, [1] to [10] the passes         | none    |
struct TMultiPassManagerParameters
{
  static constexpr std::size_t kControlSlot = 0;
  static constexpr std::size_t kSlotCount = 11;

  std::array<TMCFixedString255, 10> fTextFields{};
  std::array<TMCCountedPtr<IHostParameterComponent>, kSlotCount> fShaders;

  // The text fields are not compared: they are notes that change nothing the shader renders.
  bool SameAs(const TMultiPassManagerParameters& other) const;
};

static_assert(sizeof(TMultiPassManagerParameters) == 2888);
static_assert(offsetof(TMultiPassManagerParameters, fTextFields) == 0);
static_assert(sizeof(TMultiPassManagerParameters::fTextFields) == 2800, "ten text fields of 280 bytes");
static_assert(offsetof(TMultiPassManagerParameters, fShaders) == 2800);
static_assert(sizeof(TMultiPassManagerParameters::fShaders) == 88, "eleven children of 8 bytes");

class MultiPassManager
  : public TShaderClass<TMultiPassManagerParameters,
                        TShaderTraits{.inputNeeds = 0x3FE,
                                      .op05Answer = false,
                                      .outputKinds = kOutputShading}>
{
public:
  MCErr ParametersChanged() override;
  MCErr EvaluateShading(ShadingOut& result, ShadingIn& shadingIn) override;

private:
  // The pass's result in `result`: its own full shading, else the default
  // record carrying its colour or its value as grey. A value pass is asked
  // into `controlValue`, so one that writes nothing shows the control value.
  void RenderPass(const TChildShader& pass, real32& controlValue, ShadingOut& result, bool& fullArea,
                  ShadingIn& shadingIn);

  // Acquired by ParametersChanged.
  std::array<TChildShader, TMultiPassManagerParameters::kSlotCount> fChildShaders;
  // A colour child that writes nothing gives the colour left here last.
  TMCColorRGBA fScratchColor;
};
