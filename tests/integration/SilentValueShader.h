#pragma once

#include "framework/OutputKinds.h"
#include "host/core/HostObject.h"
#include "platform/interfaces/IHostShader.h"

// A value child that answers without writing its value, as a host shader may.
class SilentValueShader : public HostObject<IHostShader>
{
public:
  uint32 GetOutputKinds() override { return kOutputValue; }
  real32 EvaluateValue(real32& /*result*/, bool& /*fullArea*/, ShadingIn& /*shadingIn*/) override { return 1.0f; }
  real32 EvaluateColor(TMCColorRGBA& /*result*/, bool& /*fullArea*/, ShadingIn& /*shadingIn*/) override
  {
    return 1.0f;
  }
  MCErr EvaluateShading(ShadingOut& /*result*/, ShadingIn& /*shadingIn*/) override { return 0; }
  MCErr GetInputNeeds(ShadingNeeds& /*needs*/) override { return 0; }
};
