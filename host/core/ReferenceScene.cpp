/*
 * Keeps the scene's elements in the order they were added, each behind its own pointer, so fRoot
 * and the references Add returns stay valid as the vector grows. Name lookups scan that order, and
 * a renderer exists only after RenderFrom.
 */
#include "host/core/ReferenceScene.h"

MCErr SceneRenderingModule::GetCameraName(TMCString name)
{
  name.Assign(fCameraName);
  return MC_S_OK;
}

ReferenceScene::ReferenceScene(RootGroup rootGroup)
{
  if (rootGroup == RootGroup::Present)
  {
    fElements.push_back(std::make_unique<SceneElement>(kRootGroupName, this));
    fRoot = fElements.back().get();
  }
}

SceneElement& ReferenceScene::Add(std::string name, SceneElement* parent)
{
  // A null parent falls back to fRoot, which is itself null in a scene built with
  // RootGroup::Absent, so the new element becomes a top of its own.
  fElements.push_back(std::make_unique<SceneElement>(std::move(name), this, parent != nullptr ? parent : fRoot));
  return *fElements.back();
}

void ReferenceScene::RenderFrom(std::string cameraName)
{
  fRenderingModule.emplace(std::move(cameraName));
}

uint32 ReferenceScene::ReferencesHeld() const
{
  uint32 held = RefCount() + (fRenderingModule ? fRenderingModule->RefCount() : 0);
  for (const auto& element : fElements)
    held += element->RefCount();
  return held;
}

MCErr ReferenceScene::FindTreeElementByName(TMCCountedPtr<IHostTreeElement>& element, const TMCString& name)
{
  // Counted even when nothing matches. Among equal names the element added first wins, and a miss
  // answers null with MC_S_OK.
  ++fLookupsByName;
  element = nullptr;
  for (const auto& candidate : fElements)
    if (candidate->Name() == name.Text())
    {
      element = candidate.get();
      break;
    }
  return MC_S_OK;
}

MCErr ReferenceScene::GetRootGroup(TMCCountedPtr<IMCUnknown>& group)
{
  group = fRoot != nullptr ? fRoot->AsInstance() : nullptr;
  return MC_S_OK;
}

MCErr ReferenceScene::GetRenderingModule(TMCCountedPtr<IHostRenderingModule>& renderingModule)
{
  renderingModule = fRenderingModule ? &*fRenderingModule : nullptr;
  return MC_S_OK;
}
