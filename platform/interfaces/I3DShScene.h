#pragma once

#include "platform/interfaces/IHostRenderingModule.h"
#include "platform/interfaces/IHostTreeElement.h"
#include "platform/interfaces/IMCUnknown.h"
#include "platform/kit/TMCCountedPtr.h"
#include "platform/kit/TMCString.h"

// The host's scene, reached through a tree element. The module only receives
// it from IHostTreeElement::GetScene and never asks for it by id; the id is
// the reference host's own.
class I3DShScene : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("5C923608-6498-4386-A20D-0D22B461ACAB");

  // `element` stays null when no element has exactly that name.
  virtual MCErr FindTreeElementByName(TMCCountedPtr<IHostTreeElement>& element, const TMCString& name) = 0;
  // The top group of the tree; it answers IHostTreeElement when queried.
  virtual MCErr GetRootGroup(TMCCountedPtr<IMCUnknown>& group) = 0;
  virtual MCErr GetRenderingModule(TMCCountedPtr<IHostRenderingModule>& renderingModule) = 0;

protected:
  ~I3DShScene() = default;
};
