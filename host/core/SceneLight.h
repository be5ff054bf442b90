#pragma once

#include <optional>

#include "framework/TLightInfo.h"
#include "platform/kit/MCTypes.h"

// What a light element answers through IHostLight besides its transform:
// its description and its brightness.
struct SceneLight
{
  TLightInfo info;
  // The "brit" parameter; none: the light does not answer that key.
  std::optional<real32> brightness = 1.0f;
};
