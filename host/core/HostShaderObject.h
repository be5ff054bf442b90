#pragma once

#include <functional>

#include "platform/interfaces/I3DExShader.h"
#include "platform/interfaces/IExDataExchanger.h"
#include "platform/interfaces/IHostShader.h"
#include "platform/interfaces/IMCClassFactory.h"
#include "platform/kit/TMCCountedPtr.h"

// The host's shader object: it aggregates one component of the module (it is
// the component's outer object), answers IHostShader by evaluating through
// the component, and destroys the component by answering 0xFFFFFFFF to its
// release once the host drops the last reference.
class HostShaderObject final : public IHostShader
{
public:
  // Creates a component aggregated by the given outer object, queried for the
  // given id, as a factory's CreateInstance does.
  using ComponentCreator = std::function<MCErr(IMCUnknown* outer, const TMCGUID& interfaceId, void** out)>;

  // Creates the component through `factory`, aggregated by a new host shader
  // object; null when the factory does not create it.
  static TMCCountedPtr<HostShaderObject> Create(IMCClassFactory& factory);
  // The same for a component the module creates without a factory.
  static TMCCountedPtr<HostShaderObject> Create(const ComponentCreator& create);

  HostShaderObject(const HostShaderObject&) = delete;
  HostShaderObject& operator=(const HostShaderObject&) = delete;

  MCErr QueryInterface(const TMCGUID& interfaceId, void** out) override;
  uint32 AddRef() override;
  uint32 Release() override;

  uint32 GetOutputKinds() override;
  real32 EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn) override;
  real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) override;
  MCErr EvaluateShading(ShadingOut& result, ShadingIn& shadingIn) override;
  MCErr GetInputNeeds(ShadingNeeds& needs) override;
  // The vector evaluation, which the host makes through the component.
  real32 EvaluateVector(TVector3& vector, ShadingIn& shadingIn);

  // The component's parts. They live as long as this object.
  I3DExShader& Shader() const { return *fShader; }
  IExDataExchanger& Exchanger() const { return *fExchanger; }
  IMCUnknown& Component() const { return *fComponent; }
  uint32 RefCount() const { return fRefCount; }

  // The parameter block, read and written in place as the host does.
  template <class Block>
  Block& Parameters() const
  {
    return *static_cast<Block*>(fExchanger->GetExtensionDataBuffer());
  }

private:
  HostShaderObject() = default;
  ~HostShaderObject() = default;

  // A part of the component, queried through its own counting part; the
  // reference that query added to this outer object is given back at once.
  template <class Part>
  Part* BorrowPart();

  uint32 fRefCount = 1;
  bool fReleasingComponent = false;
  IMCUnknown* fComponent = nullptr;
  I3DExShader* fShader = nullptr;
  IExDataExchanger* fExchanger = nullptr;
};
