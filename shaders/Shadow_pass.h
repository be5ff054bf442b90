#pragma once

#include <array>
#include <cstddef>

#include "framework/OutputKinds.h"
#include "framework/TChildShader.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TMCColorRGBA.h"

// Shadow_pass: passes its child's full shading, colour or value through, or,
// switched to transparent, makes the result's colour fully transparent.
//
// | field        | type  | meaning                                             | default |
// |--------------|-------|-----------------------------------------------------|---------|
// | fTransparent | bool  | alpha 0, the child is not evaluated, answer 0       | false   |
// | fShader      | child | the shader passed through                           | none    |
struct TShadowPassParameters
{
  bool fTransparent = false;
  std::array<uint8, 7> fPadding{};
  TMCCountedPtr<IHostParameterComponent> fShader;

  // The padding holds no setting and is not compared.
  bool SameAs(const TShadowPassParameters& other) const;
};

static_assert(sizeof(TShadowPassParameters) == 16);
static_assert(offsetof(TShadowPassParameters, fTransparent) == 0);
static_assert(offsetof(TShadowPassParameters, fShader) == 8);

class Shadow_pass
  : public TShaderClass<TShadowPassParameters,
                        TShaderTraits{.inputNeeds = 0x3FE,
                                      .op05Answer = false,
                                      .outputKinds = kOutputShading}>
{
public:
  // 1 when the child does not answer the shader interface, else 0.
  MCErr ParametersChanged() override;
  MCErr EvaluateShading(ShadingOut& result, ShadingIn& shadingIn) override;

private:
  // Acquired by ParametersChanged.
  TChildShader fChildShader;
  // A child that writes nothing passes on what it gave last.
  TMCColorRGBA fScratchColor;
  real32 fChildValue = 0;
};
