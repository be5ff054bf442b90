#include "shaders/MultiPassManager.h"

#include <optional>

#include "framework/IntegerArithmetic.h"
#include "framework/ShadingIn.h"
#include "framework/ShadingOut.h"

namespace {

// The slot of the pass a control value selects: trunc((v + 0.06) x 10) in
// double precision, so that level n, (n - 0.5) / 10, falls in the middle of
// pass n's band. A value whose band lies outside the eleven slots, or that is
// not a number, selects none: the test is made on the double, before any
// conversion, so no slot past the eleven is ever named.
std::optional<std::size_t> PassSlot(real32 controlValue)
{
  const real64 band = (static_cast<real64>(controlValue) + 0.06) * 10.0;
  if (!(band > -1.0 && band < static_cast<real64>(TMultiPassManagerParameters::kSlotCount)))
    return std::nullopt;
  // A band in (-1, 1) truncates to 0: the control shader is evaluated again as the pass.
  return static_cast<std::size_t>(TruncateToInt32(band));
}

} // namespace

bool TMultiPassManagerParameters::SameAs(const TMultiPassManagerParameters& other) const
{
  return SameFields(*this, other, &TMultiPassManagerParameters::fShaders);
}

MCErr MultiPassManager::ParametersChanged()
{
  // 1 when any query failed: not the code a query answered.
  return AcquireChildren(fChildShaders, fParameters.fShaders);
}

MCErr MultiPassManager::EvaluateShading(ShadingOut& result, ShadingIn& shadingIn)
{
  // Handed to the children; what they write back is not used.
  bool fullArea = false;
  const TChildShader& control = fChildShaders[TMultiPassManagerParameters::kControlSlot];
  const ChildReading reading = control.Read(kColorThenValueThenShading, fScratchColor, fullArea, shadingIn);
  if (!reading)
    return 0;
  real32 controlValue = reading.value;

  const std::optional<std::size_t> slot = PassSlot(controlValue);
  if (!slot)
  {
    result = ShadingOut();
    return 1;
  }
  RenderPass(fChildShaders[*slot], controlValue, result, fullArea, shadingIn);
  return 1;
}

void MultiPassManager::RenderPass(const TChildShader& pass, real32& controlValue, ShadingOut& result,
                                  bool& fullArea, ShadingIn& shadingIn)
{
  if (pass.Offers(kOutputShading))
  {
    // Straight into the caller's record, which the pass fills as it chooses.
    pass->EvaluateShading(result, shadingIn);
    shadingIn.fResultMask = kFullShadingResult;
    return;
  }
  // A colour or a value goes into a record holding the defaults otherwise.
  ShadingOut passResult;
  pass.PassThrough(passResult, fScratchColor, controlValue, fullArea, shadingIn);
  result = passResult;
}
