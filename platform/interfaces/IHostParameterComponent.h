#pragma once

#include "platform/interfaces/IMCUnknown.h"

// A child shader as a parameter block holds it. Queried for IHostShader to
// evaluate the child.
class IHostParameterComponent : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("495D3AAD-1B92-11D2-8F38-00609798E77D");

  // Same data as `other`: the answer's low byte is the truth value.
  virtual uint32 HasSameData(IHostParameterComponent* other) = 0;
  virtual void ComponentOp18(void* argument) = 0;

protected:
  ~IHostParameterComponent() = default;
};
