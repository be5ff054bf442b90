#pragma once

#include "platform/interfaces/IMCUnknown.h"

struct ShadingIn;
struct ShadingNeeds;
struct ShadingOut;
struct TMCColorRGBA;

// A child shader as the host evaluates it, and the host object that
// aggregates a component of this module.
class IHostShader : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("88A44710-1D12-11D2-8F38-00609798E77D");

  virtual uint32 GetOutputKinds() = 0;
  virtual real32 EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn) = 0;
  virtual real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) = 0;
  virtual MCErr EvaluateShading(ShadingOut& result, ShadingIn& shadingIn) = 0;
  virtual MCErr GetInputNeeds(ShadingNeeds& needs) = 0;

protected:
  ~IHostShader() = default;
};
