#include "framework/TChildShader.h"

#include "framework/Luminance.h"
#include "framework/OutputKinds.h"
#include "platform/kit/MCResultCodes.h"

MCErr TChildShader::Acquire(const TMCCountedPtr<IHostParameterComponent>& blockChild)
{
  if (!blockChild)
  {
    fShader.Reset();
    return MC_S_OK;
  }
  // The held interface goes in as the out-argument: the query releases it.
  return blockChild->QueryInterface(IHostShader::kId, fShader.OutArgument());
}

void TChildShader::CacheOutputKinds()
{
  fOutputKinds = fShader ? fShader->GetOutputKinds() : 0;
}

real32 TChildShader::ReadValue(TMCColorRGBA& scratch, bool& fullArea, ShadingIn& shadingIn) const
{
  if (Offers(kOutputColor))
  {
    fShader->EvaluateColor(scratch, fullArea, shadingIn);
    return Luminance(scratch);
  }
  real32 value = 0;
  if (Offers(kOutputValue))
    fShader->EvaluateValue(value, fullArea, shadingIn);
  return value;
}

MCErr AcquireChild(TChildShader& child, const TMCCountedPtr<IHostParameterComponent>& blockChild)
{
  const MCErr answered = child.Acquire(blockChild);
  child.CacheOutputKinds();
  return answered;
}
