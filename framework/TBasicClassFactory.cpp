#include "framework/TBasicClassFactory.h"

#include "framework/AssertionSite.h"
#include "framework/ComponentByClassId.h"
#include "framework/TMCException.h"
#include "platform/kit/TMCCountedPtr.h"

namespace {

constexpr const char* kSource = "BasicCOMExtImplementations";
constexpr uint32 kRefusedInterfaceLine = 134;
// A factory that could not be made is reported as the counted pointer's
// helper reports it.
constexpr const char* kCountedPointerSource = "MCCountedPtrHelper";
constexpr uint32 kNoFactoryLine = 166;

} // namespace

TBasicClassFactory::TBasicClassFactory(const TMCGUID& classId) : fClassId(classId)
{
}

IMCUnknown* TBasicClassFactory::FindInterfacePart(const TMCGUID& interfaceId)
{
  if (interfaceId == IMCClassFactory::kId)
    return static_cast<IMCClassFactory*>(this);
  return TBasicUnknown::FindInterfacePart(interfaceId);
}

MCErr TBasicClassFactory::QueryInterface(const TMCGUID& interfaceId, void** out)
{
  return TBasicUnknown::QueryInterface(interfaceId, out);
}

uint32 TBasicClassFactory::AddRef()
{
  return TBasicUnknown::AddRef();
}

uint32 TBasicClassFactory::Release()
{
  return TBasicUnknown::Release();
}

MCErr TBasicClassFactory::CreateInstance(IMCUnknown* outer, const TMCGUID& interfaceId, void** out)
{
  return HandOutComponent(CreateComponentByClassId(fClassId), outer, interfaceId, out);
}

MCErr HandOutComponent(TBasicUnknown* component, IMCUnknown* outer, const TMCGUID& interfaceId, void** out)
{
  if (component == nullptr)
    return MC_E_CLASS_NOT_AVAILABLE;
  component->SetOuter(outer);
  const MCErr result = component->QueryInterface(interfaceId, out);
  if (result != MC_S_OK)
  {
    ReportAssertion({kSource, kRefusedInterfaceLine}, "res == MC_S_OK");
    component->SetOuter(nullptr);
  }
  // With an outer this balances the query's reference on the outer and leaves
  // the component's own count for the outer to own; without one it drops the
  // registry's reference.
  component->Release();
  return result;
}

MCErr TBasicClassFactory::LockServer(bool /*lock*/)
{
  return MC_S_OK;
}

MCErr GetClassObject(const TMCGUID& classId, const TMCGUID& interfaceId, void** out)
{
  TBasicClassFactory* const created = new TBasicClassFactory(classId);
  if (created == nullptr)
    throw TMCException(MC_E_OUT_OF_MEMORY, kCountedPointerSource, kNoFactoryLine);
  const TMCCountedPtr<IMCClassFactory> factory = TMCCountedPtr<IMCClassFactory>::Adopt(created);
  return factory->QueryInterface(interfaceId, out);
}
