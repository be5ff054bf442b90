/*
 * Gives the exchanger part its base answers. FindInterfacePart adds the exchanger id ahead of the
 * ids the counting part answers. Each operation then does one of four things: nothing, answers a
 * fixed code, clears an out-argument, or reports. A shader class with a parameter block overrides
 * the block address, the block size and ParametersChanged. The base block address reports an
 * assertion and answers null.
 */
#include "framework/TBasicDataExchanger.h"

#include "framework/AssertionSite.h"
#include "framework/ExceptionHandlers.h"
#include "platform/kit/MCResultCodes.h"

namespace {

constexpr const char* kSource = "BasicCOMImplementations";
constexpr uint32 kExtensionDataBufferLine = 140;

} // namespace

IMCUnknown* TBasicDataExchanger::FindInterfacePart(const TMCGUID& interfaceId)
{
  if (interfaceId == IExDataExchanger::kId)
    return static_cast<IExDataExchanger*>(this);
  return TBasicUnknown::FindInterfacePart(interfaceId);
}

// Releases whatever the caller's out slot held and leaves it null, so the base hands back nothing
// and still drops the slot's reference.
void TBasicDataExchanger::ExchangerOp03(void** out)
{
  ReleaseAndClear(out);
}

bool TBasicDataExchanger::ExchangerOp04(void* /*argument*/)
{
  return true;
}

MCErr TBasicDataExchanger::ExchangerOp05(uint32 /*argument1*/, void* /*argument2*/)
{
  return MC_E_NOT_IMPLEMENTED;
}

MCErr TBasicDataExchanger::ExchangerOp06(uint32 /*argument1*/, void* /*argument2*/)
{
  return MC_E_NOT_IMPLEMENTED;
}

void* TBasicDataExchanger::GetExtensionDataBuffer()
{
  // Only a class without a block of its own reaches the base; the caller gets the report and a
  // null address.
  ReportAssertion({kSource, kExtensionDataBufferLine},
                  "TBasicDataExchanger::GetExtensionDataBuffer() should NEVER be called");
  return nullptr;
}

MCErr TBasicDataExchanger::ParametersChanged()
{
  return MC_S_OK;
}

MCErr TBasicDataExchanger::HandleEvent(uint32 /*message*/, IMCUnknown* /*source*/, void* /*data*/)
{
  return MC_E_NOT_IMPLEMENTED;
}

MCErr TBasicDataExchanger::ExchangerOp10(uint32 /*argument1*/, void* /*argument2*/, void* /*argument3*/)
{
  return MC_E_NOT_IMPLEMENTED;
}

// Clears the slot without releasing what it held, unlike ExchangerOp03, and answers the slot it
// was given.
void** TBasicDataExchanger::ExchangerOp11(void** out)
{
  *out = nullptr;
  return out;
}

uint16 TBasicDataExchanger::ExchangerOp12()
{
  return 0;
}

uint16 TBasicDataExchanger::ExchangerOp13()
{
  return 0;
}

MCErr TBasicDataExchanger::ExchangerOp14()
{
  return MC_E_NOT_IMPLEMENTED;
}

MCErr TBasicDataExchanger::ExchangerOp15()
{
  return MC_E_CALL_NOT_IMPLEMENTED;
}

MCErr TBasicDataExchanger::ExchangerOp16(void* /*argument*/)
{
  return MC_E_CALL_NOT_IMPLEMENTED;
}

int32 TBasicDataExchanger::GetExtensionDataSize()
{
  MCPureVirtualCall();
}
