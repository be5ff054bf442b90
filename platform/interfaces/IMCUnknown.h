#pragma once

#include "platform/kit/MCTypes.h"
#include "platform/kit/TMCGUID.h"

// The host's base component interface. Operation order is the interface:
// the host calls by position.
class IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("00000000-0000-0000-C000-000000000046");

  virtual MCErr QueryInterface(const TMCGUID& interfaceId, void** out) = 0;
  virtual uint32 AddRef() = 0;
  virtual uint32 Release() = 0;

protected:
  ~IMCUnknown() = default;
};
