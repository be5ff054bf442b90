#pragma once

#include "platform/interfaces/IMCUnknown.h"
#include "platform/kit/TMCString.h"

// The scene's renderer. The module only receives it from
// I3DShScene::GetRenderingModule and never asks for it by id; the id is the
// reference host's own.
class IHostRenderingModule : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("72E56174-2134-4901-A8EF-510C4E400836");

  // Writes the name of the camera used for rendering into the string `name` refers to.
  virtual MCErr GetCameraName(TMCString name) = 0;

protected:
  ~IHostRenderingModule() = default;
};
