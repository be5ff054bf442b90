/*
 * Declares the host's parameter-exchange interface after IMCUnknown's three operations, so each
 * declaration's place fixes the slot the host calls.
 */
#pragma once

#include "platform/interfaces/IMCUnknown.h"

// The host's parameter-exchange interface: 18 operations called by
// position, the parameter block read and written in place among them.
class IExDataExchanger : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("B295B680-3A02-101C-885F-04021C007002");

  // As with the shader interface, the names count slots from QueryInterface as 0: this is slot 3,
  // and GetExtensionDataSize, the last, is slot 17.
  virtual void ExchangerOp03(void** out) = 0;
  virtual bool ExchangerOp04(void* argument) = 0;
  virtual MCErr ExchangerOp05(uint32 argument1, void* argument2) = 0;
  virtual MCErr ExchangerOp06(uint32 argument1, void* argument2) = 0;
  virtual void* GetExtensionDataBuffer() = 0;
  virtual MCErr ParametersChanged() = 0;
  virtual MCErr HandleEvent(uint32 message, IMCUnknown* source, void* data) = 0;
  virtual MCErr ExchangerOp10(uint32 argument1, void* argument2, void* argument3) = 0;
  virtual void** ExchangerOp11(void** out) = 0;
  virtual uint16 ExchangerOp12() = 0;
  virtual uint16 ExchangerOp13() = 0;
  virtual MCErr ExchangerOp14() = 0;
  virtual MCErr ExchangerOp15() = 0;
  virtual MCErr ExchangerOp16(void* argument) = 0;
  virtual int32 GetExtensionDataSize() = 0;

protected:
  // Protected, so a holder can't delete through this pointer and must use Release.
  ~IExDataExchanger() = default;
};
