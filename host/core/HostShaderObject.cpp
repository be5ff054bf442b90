/*
 * Builds a host object that serves as the outer object of one module component, with its own count
 * starting at 1. Create asks the creator for the component's IMCUnknown with this object as outer,
 * then borrows the shader and exchanger parts. QueryInterface answers IMCUnknown and IHostShader
 * itself and passes the two part ids to the component. When the count reaches zero, Release sets
 * fReleasingComponent and releases the component; the component's call back into Release gets
 * kComponentMayGo, so the component destroys itself before this object is deleted. Every
 * evaluation goes straight to the borrowed shader part.
 */
#include "host/core/HostShaderObject.h"

#include "host/core/InterfaceOut.h"
#include "platform/kit/MCResultCodes.h"

namespace {
// What an outer object answers to let its aggregated component destroy itself.
constexpr uint32 kComponentMayGo = 0xFFFFFFFF;
} // namespace

TMCCountedPtr<HostShaderObject> HostShaderObject::Create(IMCClassFactory& factory)
{
  // The lambda holds `factory` by reference; it is only called within this Create, before it
  // returns.
  return Create([&factory](IMCUnknown* outer, const TMCGUID& interfaceId, void** out) {
    return factory.CreateInstance(outer, interfaceId, out);
  });
}

TMCCountedPtr<HostShaderObject> HostShaderObject::Create(const ComponentCreator& create)
{
  auto object = TMCCountedPtr<HostShaderObject>::Adopt(new HostShaderObject);
  void* component = nullptr;
  // On failure fComponent stays null, so this object's own Release skips the component.
  if (create(object.Get(), IMCUnknown::kId, &component) != MC_S_OK || component == nullptr)
    return {};
  object->fComponent = static_cast<IMCUnknown*>(component);
  // fComponent must be set first, since BorrowPart queries through it.
  object->fShader = object->BorrowPart<I3DExShader>();
  object->fExchanger = object->BorrowPart<IExDataExchanger>();
  return object;
}

template <class Part>
Part* HostShaderObject::BorrowPart()
{
  void* part = nullptr;
  if (fComponent->QueryInterface(Part::kId, &part) != MC_S_OK)
    return nullptr;
  // Decremented directly, not through Release, so the count cannot reach zero and delete this: 1
  // before the query, 2 after it, 1 again.
  --fRefCount;
  return static_cast<Part*>(part);
}

MCErr HostShaderObject::QueryInterface(const TMCGUID& interfaceId, void** out)
{
  if (interfaceId == IMCUnknown::kId || interfaceId == IHostShader::kId)
  {
    StoreAnswer(out, this);
    return MC_S_OK;
  }
  if (fComponent != nullptr && (interfaceId == I3DExShader::kId || interfaceId == IExDataExchanger::kId))
    return fComponent->QueryInterface(interfaceId, out);
  StoreAnswer(out, nullptr);
  return MC_E_NO_INTERFACE;
}

uint32 HostShaderObject::AddRef()
{
  return ++fRefCount;
}

uint32 HostShaderObject::Release()
{
  // The component's release arrives here mid-destruction and leaves the count alone.
  if (fReleasingComponent)
    return kComponentMayGo;
  if (--fRefCount > 0)
    return fRefCount;
  if (fComponent != nullptr)
  {
    // The component's release comes back here and is answered so that the
    // component destroys itself.
    fReleasingComponent = true;
    fComponent->Release();
  }
  // Deleted only after the component is gone, so the component's call back never reaches a deleted
  // object.
  delete this;
  return 0;
}

// Each evaluation passes its arguments unchanged to the component's shader part and returns its
// answer.
uint32 HostShaderObject::GetOutputKinds()
{
  return fShader->GetOutputKinds();
}

real32 HostShaderObject::EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn)
{
  return fShader->EvaluateValue(value, fullArea, shadingIn);
}

real32 HostShaderObject::EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  return fShader->EvaluateColor(color, fullArea, shadingIn);
}

MCErr HostShaderObject::EvaluateShading(ShadingOut& result, ShadingIn& shadingIn)
{
  return fShader->EvaluateShading(result, shadingIn);
}

MCErr HostShaderObject::GetInputNeeds(ShadingNeeds& needs)
{
  return fShader->GetInputNeeds(needs);
}

real32 HostShaderObject::EvaluateVector(TVector3& vector, ShadingIn& shadingIn)
{
  return fShader->EvaluateVector(vector, shadingIn);
}
