/*
 * Gives the shader part its base answers and joins it to the same query and count as the other two
 * parts. FindInterfacePart adds the shader id before the exchanger's ids, and QueryInterface,
 * AddRef and Release all go to TBasicUnknown. Most operations are fixed answers. The ones that do
 * work query the object itself for IHostShader or IHostParameterComponent, which only an
 * aggregated component gets through its outer. EvaluateShading and TestHostFlagBit read the host
 * shader, and HasSameParameters and ShaderOp23 read the host parameter component. The counted
 * pointers release each answer when they leave scope.
 */
#include "framework/TBasicShader.h"

#include "framework/AssertionSite.h"
#include "framework/ModuleConstants.h"
#include "framework/ShadingIn.h"
#include "framework/ShadingNeeds.h"
#include "framework/ShadingOut.h"
#include "framework/TMCException.h"
#include "platform/interfaces/IHostParameterComponent.h"
#include "platform/interfaces/IHostShader.h"
#include "platform/kit/TMCCountedPtr.h"

namespace {

// Source name and site numbers passed to ReportAssertion and TMCException; each site constant
// belongs to one report below.
constexpr const char* kSource = "BasicShader";
constexpr uint32 kNoHostShaderLine = 84;
constexpr uint32 kShaderOp12Line = 156;
constexpr uint32 kShaderOp13Line = 161;
constexpr uint32 kNullOutLine = 175;
constexpr uint32 kNoParameterComponentLine = 196;

} // namespace

MCErr TBasicShader::QueryInterface(const TMCGUID& interfaceId, void** out)
{
  return TBasicUnknown::QueryInterface(interfaceId, out);
}

uint32 TBasicShader::AddRef()
{
  return TBasicUnknown::AddRef();
}

uint32 TBasicShader::Release()
{
  return TBasicUnknown::Release();
}

// Own id first, then the exchanger, which falls to the counting part, so one query answers all
// three parts.
IMCUnknown* TBasicShader::FindInterfacePart(const TMCGUID& interfaceId)
{
  if (interfaceId == I3DExShader::kId)
    return static_cast<I3DExShader*>(this);
  return TBasicDataExchanger::FindInterfacePart(interfaceId);
}

bool TBasicShader::HasSameParameters(I3DExShader* other)
{
  // A null other and a failed query on either side both answer false, the same as parameters that
  // differ.
  if (other == nullptr)
    return false;
  TMCCountedPtr<IHostParameterComponent> mine;
  TMCCountedPtr<IHostParameterComponent> theirs;
  const MCErr mineAnswered = QueryInterface(IHostParameterComponent::kId, mine.OutArgument());
  const MCErr theirsAnswered = other->QueryInterface(IHostParameterComponent::kId, theirs.OutArgument());
  if (mineAnswered != MC_S_OK || theirsAnswered != MC_S_OK)
    return false;
  // Only the low byte of HasSameData's answer is tested: an answer of 0x100 gives 0x100 & 0xFF ==
  // 0 and reads as false.
  return (mine->HasSameData(theirs.Get()) & 0xFF) != 0;
}

MCErr TBasicShader::GetInputNeeds(ShadingNeeds& /*needs*/)
{
  return MC_E_NOT_IMPLEMENTED;
}

bool TBasicShader::ShaderOp05()
{
  return true;
}

uint32 TBasicShader::GetOutputKinds()
{
  return 0;
}

bool TBasicShader::ShaderOp07(void* /*argument*/)
{
  return false;
}

MCErr TBasicShader::ShaderOp08(void* /*argument1*/, void* /*argument2*/, void* /*argument3*/)
{
  return MC_E_NOT_IMPLEMENTED;
}

// The host object that aggregates this component is asked for the colour
// of the point: only an aggregated component answers IHostShader.
MCErr TBasicShader::EvaluateShading(ShadingOut& result, ShadingIn& shadingIn)
{
  TMCCountedPtr<IHostShader> hostShader;
  QueryInterface(IHostShader::kId, hostShader.OutArgument());
  // The normal is copied whether or not a host shader answers. Without one, the colour, full-area
  // flag and fScalar5 stay as the caller set them, and 0 is still answered.
  result.fShadingNormal = shadingIn.fLocalNormal;
  if (hostShader)
  {
    result.fScalar5 = 1.0f;
    hostShader->EvaluateColor(result.fColor, result.fFullArea, shadingIn);
  }
  return 0;
}

real32 TBasicShader::EvaluateValue(real32& /*value*/, bool& /*fullArea*/, ShadingIn& /*shadingIn*/)
{
  return 1.0f;
}

real32 TBasicShader::EvaluateColor(TMCColorRGBA& color, bool& /*fullArea*/, ShadingIn& /*shadingIn*/)
{
  color = kOpaqueBlack;
  return 1.0f;
}

void TBasicShader::ShaderOp12(void* /*argument1*/, void* /*argument2*/)
{
  ReportAssertion({kSource, kShaderOp12Line}, "Should not be called");
}

void TBasicShader::ShaderOp13(void* /*argument1*/, void* /*argument2*/)
{
  ReportAssertion({kSource, kShaderOp13Line}, "Should not be called");
}

void TBasicShader::ShaderOp14(void* /*argument1*/, void* /*argument2*/)
{
}

void TBasicShader::ShaderOp15(void* /*argument1*/, void* /*argument2*/)
{
}

real32 TBasicShader::EvaluateVector(TVector3& /*vector*/, ShadingIn& /*shadingIn*/)
{
  return 1.0f;
}

MCErr TBasicShader::ShaderOp17(void* /*argument1*/, void* /*argument2*/)
{
  return MC_E_NOT_IMPLEMENTED;
}

void TBasicShader::ShaderOp18(void* /*argument*/)
{
}

bool TBasicShader::ShaderOp19()
{
  return true;
}

bool TBasicShader::ShaderOp20(void* /*argument1*/, void* /*argument2*/)
{
  return false;
}

int32 TBasicShader::ShaderOp21(void* /*argument1*/, void* /*argument2*/, void** out)
{
  *out = nullptr;
  return 1;
}

bool TBasicShader::ShaderOp22(void** out, IMCUnknown* in, uint32 /*count*/)
{
  // A null out slot is reported and still answered true, as every path here answers.
  if (out == nullptr)
  {
    ReportAssertion({kSource, kNullOutLine}, "shader");
    return true;
  }
  // A null in only clears the slot, without releasing what it held.
  if (in == nullptr)
  {
    *out = nullptr;
    return true;
  }
  // StoreWithReference adds the new reference before releasing the old one, so in may be the
  // object the slot already holds.
  StoreWithReference(out, in);
  return true;
}

void TBasicShader::ShaderOp23(void* argument)
{
  TMCCountedPtr<IHostParameterComponent> parameterComponent;
  QueryInterface(IHostParameterComponent::kId, parameterComponent.OutArgument());
  // With no host parameter component there is nothing to forward to, so this throws rather than
  // reporting.
  if (!parameterComponent)
    throw TMCException(MC_E_NO_HOST_INTERFACE, kSource, kNoParameterComponentLine);
  parameterComponent->ComponentOp18(argument);
}

bool TBasicShader::ShaderOp24(uint32 /*argument*/)
{
  return false;
}

uint32 TBasicShader::ShaderOp25(uint32 /*argument*/)
{
  return 0xFFFFFFFF;
}

uint32 TBasicShader::ShaderOp26()
{
  return 0;
}

uint32 TBasicShader::ShaderOp27(uint32 /*argument*/)
{
  return 0;
}

MCErr TBasicShader::ShaderOp28(void* /*argument1*/, void* /*argument2*/)
{
  return MC_E_NOT_IMPLEMENTED;
}

void TBasicShader::ShaderOp29(void* /*argument1*/, void* /*argument2*/)
{
}

void TBasicShader::ShaderOp30(void* /*argument1*/, void* /*argument2*/, void* /*argument3*/)
{
}

void TBasicShader::ShaderOp31(void* /*argument1*/, void* /*argument2*/, void* /*argument3*/)
{
}

void TBasicShader::ShaderOp32(void* /*argument1*/, void* /*argument2*/, void* /*argument3*/)
{
}

void TBasicShader::ShaderOp33(void* /*argument1*/, void* /*argument2*/, void* /*argument3*/)
{
}

void TBasicShader::ShaderOp34(void* /*argument1*/, void* /*argument2*/, void* /*argument3*/)
{
}

void TBasicShader::ShaderOp35(void* /*argument1*/, void* /*argument2*/, void* /*argument3*/)
{
}

bool TBasicShader::ShaderOp36(uint32 /*argument*/)
{
  return true;
}

bool TBasicShader::TestHostFlagBit(void* /*ignored*/, const uint32& bit)
{
  TMCCountedPtr<IHostShader> hostShader;
  QueryInterface(IHostShader::kId, hostShader.OutArgument());
  // Without a host shader the report names this site and every bit reads false.
  if (!hostShader)
  {
    ReportAssertion({kSource, kNoHostShaderLine}, "shShader");
    return false;
  }
  ShadingNeeds needs;
  hostShader->GetInputNeeds(needs);
  // The bit number wraps modulo 32 before the 16-bit test: bit 35 becomes 3 and is read, while bit
  // 20 stays 20 and reads false.
  const uint32 bitNumber = bit % 32;
  // The flags are a 16-bit field: higher bit numbers are never set.
  return bitNumber < 16 && ((needs.fExtraMask >> bitNumber) & 1) != 0;
}

MCErr TBasicShader::ShaderOp38(void* /*argument1*/, void* /*argument2*/, void* /*argument3*/)
{
  return MC_E_NOT_IMPLEMENTED;
}

bool TBasicShader::ShaderOp39(uint32 /*argument1*/, void* /*argument2*/, void* /*argument3*/)
{
  return false;
}

void* TBasicShader::ShaderOp40(uint32 /*argument1*/, bool /*argument2*/, void** out)
{
  // Drops what the out slot held and answers null, like ExchangerOp03.
  ReleaseAndClear(out);
  return nullptr;
}

MCErr TBasicShader::ShaderOp41(void* /*argument*/)
{
  return MC_E_NOT_IMPLEMENTED;
}

TMCColorRGB TBasicShader::ShaderOp42()
{
  return kWhite;
}

real32 TBasicShader::ShaderOp43()
{
  return 1.0f;
}

MCErr TBasicShader::ShaderOp44(void* /*argument*/)
{
  return MC_E_NOT_IMPLEMENTED;
}
