#include "host/core/HostParameterComponent.h"

uint32 HostParameterComponent::HasSameData(IHostParameterComponent* other)
{
  const auto* const otherComponent = static_cast<HostParameterComponent*>(other);
  return otherComponent != nullptr && otherComponent->fShader == fShader ? 1 : 0;
}

MCErr HostParameterComponent::QueryInterface(const TMCGUID& interfaceId, void** out)
{
  if (interfaceId != IHostShader::kId)
    return HostObject::QueryInterface(interfaceId, out);
  // The held shader itself answers, with a reference of its own.
  StoreAnswer(out, fShader.Get());
  return fShader ? MC_S_OK : MC_E_NO_INTERFACE;
}
