#pragma once

#include "framework/TBasicUnknown.h"
#include "platform/interfaces/IExDataExchanger.h"

// The exchanger part of a component with the base answer of every
// parameter-exchange operation; each shader class supplies its block's
// address and size and its own ParametersChanged.
//
// The entries through the exchanger part to the object's own query, add
// reference and release are given once, by the shader that completes it.
class TBasicDataExchanger : public TBasicUnknown, public IExDataExchanger
{
public:
  void ExchangerOp03(void** out) override;
  bool ExchangerOp04(void* argument) override;
  MCErr ExchangerOp05(uint32 argument1, void* argument2) override;
  MCErr ExchangerOp06(uint32 argument1, void* argument2) override;
  void* GetExtensionDataBuffer() override;
  MCErr ParametersChanged() override;
  MCErr HandleEvent(uint32 message, IMCUnknown* source, void* data) override;
  MCErr ExchangerOp10(uint32 argument1, void* argument2, void* argument3) override;
  void** ExchangerOp11(void** out) override;
  uint16 ExchangerOp12() override;
  uint16 ExchangerOp13() override;
  MCErr ExchangerOp14() override;
  MCErr ExchangerOp15() override;
  MCErr ExchangerOp16(void* argument) override;
  // Left to the classes: a class that does not give its block size throws.
  int32 GetExtensionDataSize() override;

protected:
  IMCUnknown* FindInterfacePart(const TMCGUID& interfaceId) override;
};
