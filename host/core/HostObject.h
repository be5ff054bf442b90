#pragma once

#include <functional>
#include <tuple>
#include <utility>

#include "host/core/InterfaceOut.h"
#include "platform/interfaces/IMCUnknown.h"
#include "platform/kit/MCResultCodes.h"

// A host-side object answering IMCUnknown and each of `Interfaces`. Its
// owner keeps it alive; the count only shows how many references the module
// holds, and an owner may observe every release.
template <class... Interfaces>
class HostObject : public Interfaces...
{
public:
  HostObject() = default;
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;
  virtual ~HostObject() = default;

  MCErr QueryInterface(const TMCGUID& interfaceId, void** out) override
  {
    IMCUnknown* answered =
      interfaceId == IMCUnknown::kId ? static_cast<IMCUnknown*>(static_cast<FirstInterface*>(this)) : nullptr;
    for (IMCUnknown* const part : {PartFor<Interfaces>(interfaceId)...})
      if (answered == nullptr)
        answered = part;
    StoreAnswer(out, answered);
    return answered != nullptr ? MC_S_OK : MC_E_NO_INTERFACE;
  }

  uint32 AddRef() override { return ++fRefCount; }

  uint32 Release() override
  {
    --fRefCount;
    if (fReleaseObserver)
      fReleaseObserver();
    return fRefCount;
  }

  uint32 RefCount() const { return fRefCount; }
  void ObserveReleases(std::function<void()> observer) { fReleaseObserver = std::move(observer); }

private:
  template <class Interface>
  IMCUnknown* PartFor(const TMCGUID& interfaceId)
  {
    return interfaceId == Interface::kId ? static_cast<Interface*>(this) : nullptr;
  }

  using FirstInterface = std::tuple_element_t<0, std::tuple<Interfaces...>>;

  uint32 fRefCount = 0;
  std::function<void()> fReleaseObserver;
};
