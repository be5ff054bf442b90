#pragma once

#include <optional>
#include <vector>

#include "framework/ShadingIn.h"
#include "framework/ShadingNeeds.h"
#include "framework/ShadingOut.h"
#include "host/core/HostObject.h"
#include "platform/interfaces/IHostShader.h"
#include "platform/kit/TMCColorRGBA.h"

// A child shader for tests: its output kinds and answers are set by the
// test, and it keeps a log of every evaluation it was asked for.
class ScriptedShader : public HostObject<IHostShader>
{
public:
  enum class Call
  {
    Value,
    Color,
    Shading,
    InputNeeds
  };

  // One evaluation: the fullArea flag and the ShadingIn as received.
  struct Request
  {
    Call call = Call::Value;
    bool fullArea = false;
    ShadingIn shadingIn;
  };

  uint32 GetOutputKinds() override { return outputKinds; }
  real32 EvaluateValue(real32& result, bool& fullArea, ShadingIn& shadingIn) override;
  real32 EvaluateColor(TMCColorRGBA& result, bool& fullArea, ShadingIn& shadingIn) override;
  MCErr EvaluateShading(ShadingOut& result, ShadingIn& shadingIn) override;
  MCErr GetInputNeeds(ShadingNeeds& needs) override;

  const std::vector<Request>& Requests() const { return fRequests; }
  std::size_t CountOf(Call call) const;

  // What the shader answers; set freely by the test.
  uint32 outputKinds = 0;
  real32 value = 0;
  TMCColorRGBA color{0, 0, 0, 1};
  ShadingOut shading;
  uint16 extraMask = 0;
  // When set, the value and colour evaluations write it to their fullArea.
  std::optional<bool> fullAreaAnswer;

private:
  std::vector<Request> fRequests;
};
