/*
 * Lets a parameter component compare the shader it holds with another component's, and answer
 * queries for IHostShader with that shader.
 */
#include "host/HostParameterComponent.h"

uint32 HostParameterComponent::HasSameData(IHostParameterComponent* other)
{
  const auto* const otherComponent = static_cast<HostParameterComponent*>(other);
  return otherComponent != nullptr && otherComponent->fShader == fShader ? 1 : 0;
}

MCErr HostParameterComponent::QueryInterface(const TMCGUID& interfaceId, void** out)
{
  if (interfaceId != IHostShader::kId)
    return HostObject::QueryInterface(interfaceId, out);
  // Without a shader, the query fails with a null answer.
  if (!fShader)
  {
    *out = nullptr;
    return MC_E_NO_INTERFACE;
  }
  // The held shader itself answers, with a reference of its own.
  *out = fShader.Get();
  fShader->AddRef();
  return MC_S_OK;
}
