#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/HostObject.h"
#include "host/core/SceneElement.h"
#include "platform/interfaces/I3DShScene.h"
#include "platform/interfaces/IHostRenderingModule.h"

// The scene's renderer: it knows the name of the camera it renders from.
class SceneRenderingModule : public HostObject<IHostRenderingModule>
{
public:
  explicit SceneRenderingModule(std::string cameraName) : fCameraName(std::move(cameraName)) {}

  MCErr GetCameraName(TMCString name) override;

private:
  std::string fCameraName;
};

// The reference host's scene: a tree of named elements under a top group,
// found by exact name, and an optional renderer. It owns its elements; a
// test describes a scene in a few lines:
//
//   ReferenceScene scene;
//   SceneElement& ball = scene.Add("Ball").At({3, 4, 0});
//   scene.Add("Lamp").At({0, 0, 10}).AsLight({.info = lampInfo});
//   shadingIn.fInstance = ball.AsInstance();
//
// The scene and its elements must outlive every component that may still
// hold one of them.
class ReferenceScene : public HostObject<I3DShScene>
{
public:
  static constexpr const char* kRootGroupName = "World";

  enum class RootGroup
  {
    Present,
    Absent
  };

  explicit ReferenceScene(RootGroup rootGroup = RootGroup::Present);

  // A new element below `parent`, or below the top group when none is given
  // (a top of its own when the scene has no top group).
  SceneElement& Add(std::string name, SceneElement* parent = nullptr);
  // The top group; null when the scene has none.
  SceneElement* Root() const { return fRoot; }
  // A renderer rendering from the camera named `cameraName`.
  void RenderFrom(std::string cameraName);

  // References the module holds on the scene, its renderer and its elements.
  uint32 ReferencesHeld() const;
  int LookupsByName() const { return fLookupsByName; }

  MCErr FindTreeElementByName(TMCCountedPtr<IHostTreeElement>& element, const TMCString& name) override;
  MCErr GetRootGroup(TMCCountedPtr<IMCUnknown>& group) override;
  MCErr GetRenderingModule(TMCCountedPtr<IHostRenderingModule>& renderingModule) override;

private:
  std::vector<std::unique_ptr<SceneElement>> fElements;
  SceneElement* fRoot = nullptr;
  std::optional<SceneRenderingModule> fRenderingModule;
  int fLookupsByName = 0;
};
