/*
 * Holds and reads a child shader. Acquire queries the block's parameter component for IHostShader,
 * and CacheOutputKinds records what the child offers. The read functions choose one request by
 * those cached kinds, so the cache must follow Acquire, as AcquireChild and AcquireChildren
 * ensure.
 */
#include "framework/TChildShader.h"

#include "framework/Luminance.h"
#include "framework/ShadingOut.h"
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

IHostShader* TChildShader::Checked() const
{
  return fShader.Checked();
}

ChildReading TChildShader::Read(const ChildReadRule& rule, TMCColorRGBA& scratch, bool& fullArea,
                                ShadingIn& shadingIn) const
{
  real32 value = 0;
  const ChildReading::Source source = ReadInto(value, rule, scratch, fullArea, shadingIn);
  return {source, value};
}

ChildReading::Source TChildShader::ReadInto(real32& value, const ChildReadRule& rule, TMCColorRGBA& scratch,
                                            bool& fullArea, ShadingIn& shadingIn) const
{
  if (!fShader)
    return ChildReading::Source::None;
  // Colour is tested first, so a child offering both is read as a colour. With
  // kColorOrShadingThenValue, a shading-only child also lands here and is asked EvaluateColor.
  if (Offers(rule.colorKinds))
  {
    fShader->EvaluateColor(scratch, fullArea, shadingIn);
    value = Luminance(scratch);
    return ChildReading::Source::Color;
  }
  if (Offers(rule.valueKinds))
  {
    fShader->EvaluateValue(value, fullArea, shadingIn);
    return ChildReading::Source::Value;
  }
  // Reached only by rules with shadingLast; the fetched shading is local, and only the luminance
  // of its colour is kept.
  if (rule.shadingLast && Offers(kOutputShading))
  {
    ShadingOut fetch;
    fShader->EvaluateShading(fetch, shadingIn);
    value = Luminance(fetch.fColor);
    return ChildReading::Source::Shading;
  }
  return ChildReading::Source::None;
}

ChildReading::Source TChildShader::PassThrough(ShadingOut& result, TMCColorRGBA& scratchColor,
                                               real32& scratchValue, bool& fullArea, ShadingIn& shadingIn) const
{
  if (!fShader)
    return ChildReading::Source::None;
  // Full shading is tried first here, the reverse of ReadInto's colour-first order.
  if (Offers(kOutputShading))
  {
    fShader->EvaluateShading(result, shadingIn);
    return ChildReading::Source::Shading;
  }
  if (Offers(kOutputColor))
  {
    fShader->EvaluateColor(scratchColor, fullArea, shadingIn);
    result.fColor = scratchColor;
    return ChildReading::Source::Color;
  }
  if (Offers(kOutputValue))
  {
    fShader->EvaluateValue(scratchValue, fullArea, shadingIn);
    // The value becomes a grey: 0.25 gives red, green and blue of 0.25, and alpha stays as it was.
    result.fColor.R = result.fColor.G = result.fColor.B = scratchValue;
    return ChildReading::Source::Value;
  }
  return ChildReading::Source::None;
}

MCErr AcquireChild(TChildShader& child, const TMCCountedPtr<IHostParameterComponent>& blockChild)
{
  const MCErr answered = child.Acquire(blockChild);
  child.CacheOutputKinds();
  return answered;
}

MCErr AcquireChildren(std::initializer_list<ChildSlot> slots)
{
  bool failed = false;
  // The flag is ORed after each acquire, so every slot is acquired even after one has failed.
  for (const ChildSlot& slot : slots)
    failed = slot.child.Acquire(slot.blockChild) != MC_S_OK || failed;
  for (const ChildSlot& slot : slots)
    slot.child.CacheOutputKinds();
  // Any code other than success counts as failure, and the code itself is not passed on.
  return failed ? 1 : 0;
}
