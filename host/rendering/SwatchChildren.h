#pragma once

#include <memory>
#include <vector>

#include "host/core/HostParameterComponent.h"
#include "host/core/HostShaderObject.h"
#include "host/rendering/PatternShader.h"

// The child shaders of one swatch, as the host holds them for a parameter
// block: each pattern, or shader of the module, behind a parameter component
// the block refers to. They must outlive the shader whose block holds them.
class SwatchChildren
{
public:
  SwatchChildren() = default;
  SwatchChildren(const SwatchChildren&) = delete;
  SwatchChildren& operator=(const SwatchChildren&) = delete;
  ~SwatchChildren();

  // A new pattern child, as a block's child slot takes it.
  IHostParameterComponent* Pattern(PatternShader::Kind kind, const TMCColorRGBA& first,
                                   const TMCColorRGBA& second = {}, int cells = 4,
                                   PatternShader::Finish finish = PatternShader::Finish::Flat);
  IHostParameterComponent* Solid(const TMCColorRGBA& color) { return Pattern(PatternShader::Kind::Solid, color); }
  // A shader of the module as a child; the component holds a reference to it.
  IHostParameterComponent* Shader(HostShaderObject& shader);

private:
  // Declared first so that the components, which hold the patterns, go first.
  // The components go last made first: a shader of the module releases its
  // own children, made before it, as it goes.
  std::vector<std::unique_ptr<PatternShader>> fPatterns;
  std::vector<std::unique_ptr<HostParameterComponent>> fComponents;
};
