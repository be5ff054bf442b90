/*
 * Logs each request before answering it from the fields the test set, so the log holds the inputs
 * as received.
 */
#include "host/core/ScriptedShader.h"

#include <algorithm>

real32 ScriptedShader::EvaluateValue(real32& result, bool& fullArea, ShadingIn& shadingIn)
{
  // fullArea is logged before it is overwritten. When fullAreaAnswer is unset, value_or leaves it
  // as the caller passed it.
  fRequests.push_back({Call::Value, fullArea, shadingIn});
  result = value;
  fullArea = fullAreaAnswer.value_or(fullArea);
  return 1.0f;
}

real32 ScriptedShader::EvaluateColor(TMCColorRGBA& result, bool& fullArea, ShadingIn& shadingIn)
{
  fRequests.push_back({Call::Color, fullArea, shadingIn});
  result = color;
  fullArea = fullAreaAnswer.value_or(fullArea);
  return 1.0f;
}

MCErr ScriptedShader::EvaluateShading(ShadingOut& result, ShadingIn& shadingIn)
{
  fRequests.push_back({Call::Shading, false, shadingIn});
  result = shading;
  return 1;
}

MCErr ScriptedShader::GetInputNeeds(ShadingNeeds& needs)
{
  // Logged with a default ShadingIn, and only fExtraMask of needs is written.
  fRequests.push_back({Call::InputNeeds, false, ShadingIn()});
  needs.fExtraMask = extraMask;
  return MC_S_OK;
}

std::size_t ScriptedShader::CountOf(Call call) const
{
  return static_cast<std::size_t>(
    std::count_if(fRequests.begin(), fRequests.end(), [call](const Request& request) { return request.call == call; }));
}
