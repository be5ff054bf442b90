/*
 * Owns the pattern shaders and the parameter components that wrap them or the module's shaders,
 * and hands out raw component pointers for a block's child slots.
 */
#include "host/rendering/SwatchChildren.h"

SwatchChildren::~SwatchChildren()
{
  // Components are popped one by one, so the newest goes first.
  while (!fComponents.empty())
    fComponents.pop_back();
}

IHostParameterComponent* SwatchChildren::Pattern(PatternShader::Kind kind, const TMCColorRGBA& first,
                                                 const TMCColorRGBA& second, int cells, PatternShader::Finish finish)
{
  fPatterns.push_back(std::make_unique<PatternShader>(kind, first, second, cells, finish));
  fComponents.push_back(std::make_unique<HostParameterComponent>(fPatterns.back().get()));
  return fComponents.back().get();
}

IHostParameterComponent* SwatchChildren::Shader(HostShaderObject& shader)
{
  fComponents.push_back(std::make_unique<HostParameterComponent>(&shader));
  return fComponents.back().get();
}
