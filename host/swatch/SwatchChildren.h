#pragma once

#include <memory>
#include <vector>

#include "host/HostParameterComponent.h"
#include "host/swatch/PatternShader.h"

// The child shaders of one swatch, as the host holds them for a parameter
// block: each pattern behind a parameter component the block refers to. They
// must outlive the shader whose block holds them.
class SwatchChildren
{
public:
  SwatchChildren() = default;
  SwatchChildren(const SwatchChildren&) = delete;
  SwatchChildren& operator=(const SwatchChildren&) = delete;

  // A new pattern child, as a block's child slot takes it.
  IHostParameterComponent* Pattern(PatternShader::Kind kind, const TMCColorRGBA& first,
                                   const TMCColorRGBA& second = {}, int cells = 4,
                                   PatternShader::Finish finish = PatternShader::Finish::Flat);
  IHostParameterComponent* Solid(const TMCColorRGBA& color) { return Pattern(PatternShader::Kind::Solid, color); }

private:
  // Declared first so that the components, which hold the patterns, go first.
  std::vector<std::unique_ptr<PatternShader>> fPatterns;
  std::vector<std::unique_ptr<HostParameterComponent>> fComponents;
};
