#pragma once

#include "host/core/HostObject.h"
#include "platform/interfaces/IHostParameterComponent.h"
#include "platform/interfaces/IHostShader.h"
#include "platform/kit/TMCCountedPtr.h"

// A child shader as the host puts it into a parameter block: queried for
// IHostShader, it answers the shader it holds. A component that holds no
// shader answers no IHostShader.
class HostParameterComponent : public HostObject<IHostParameterComponent>
{
public:
  explicit HostParameterComponent(IHostShader* shader) : fShader(shader) {}

  MCErr QueryInterface(const TMCGUID& interfaceId, void** out) override;
  uint32 HasSameData(IHostParameterComponent* other) override;
  void ComponentOp18(void* argument) override { fLastOp18Argument = argument; }

  IHostShader* Shader() const { return fShader.Get(); }
  void* LastOp18Argument() const { return fLastOp18Argument; }

private:
  TMCCountedPtr<IHostShader> fShader;
  void* fLastOp18Argument = nullptr;
};
