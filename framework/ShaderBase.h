#pragma once

#include "framework/TBasicShader.h"

// The common base of most of the module's shaders: every editor event is
// taken as handled.
class ShaderBase : public TBasicShader
{
public:
  MCErr HandleEvent(uint32 message, IMCUnknown* source, void* data) override;
};
