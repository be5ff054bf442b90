/*
 * Declares the factory interface: CreateInstance makes a component, aggregated by outer, and
 * queries it for interfaceId into out.
 */
#pragma once

#include "platform/interfaces/IMCUnknown.h"

// Creates the components of one class id.
class IMCClassFactory : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("00000001-0000-0000-C000-000000000046");

  virtual MCErr CreateInstance(IMCUnknown* outer, const TMCGUID& interfaceId, void** out) = 0;
  virtual MCErr LockServer(bool lock) = 0;

protected:
  ~IMCClassFactory() = default;
};
