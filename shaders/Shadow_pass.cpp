#include "shaders/Shadow_pass.h"

#include "framework/ShadingIn.h"
#include "framework/ShadingOut.h"

bool TShadowPassParameters::SameAs(const TShadowPassParameters& other) const
{
  return SameFields(*this, other, &TShadowPassParameters::fShader, &TShadowPassParameters::fTransparent);
}

MCErr Shadow_pass::ParametersChanged()
{
  return AcquireChildren({{fChildShader, fParameters.fShader}});
}

// The result is not cleared: what the child does not write keeps what the
// caller put there.
MCErr Shadow_pass::EvaluateShading(ShadingOut& result, ShadingIn& shadingIn)
{
  // Handed to the child, which may set it; nobody reads it.
  bool fullArea = false;
  if (fParameters.fTransparent)
  {
    result.fColor.A = 0;
    return 0;
  }
  if (fChildShader.PassThrough(result, fScratchColor, fChildValue, fullArea, shadingIn) ==
      ChildReading::Source::Shading)
    shadingIn.fResultMask = kFullShadingResult;
  return 1;
}
