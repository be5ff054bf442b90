#pragma once

#include "framework/TBasicUnknown.h"
#include "platform/interfaces/IMCClassFactory.h"

// The class factory handed to the host: bound to one class id, it creates
// that class's components through the registry.
class TBasicClassFactory : public TBasicUnknown, public IMCClassFactory
{
public:
  explicit TBasicClassFactory(const TMCGUID& classId);

  MCErr QueryInterface(const TMCGUID& interfaceId, void** out) override;
  uint32 AddRef() override;
  uint32 Release() override;

  MCErr CreateInstance(IMCUnknown* outer, const TMCGUID& interfaceId, void** out) override;
  MCErr LockServer(bool lock) override;

protected:
  IMCUnknown* FindInterfacePart(const TMCGUID& interfaceId) override;

private:
  TMCGUID fClassId;
};

// The body of MCDllGetClassObject: a factory for any class id, answered
// through the factory's own query.
MCErr GetClassObject(const TMCGUID& classId, const TMCGUID& interfaceId, void** out);

// What a factory's CreateInstance answers for a component just created with
// a count of 1 (null: the class is not available): the component aggregated
// by `outer` (or standing alone without one), queried for `interfaceId`.
MCErr HandOutComponent(TBasicUnknown* component, IMCUnknown* outer, const TMCGUID& interfaceId, void** out);
