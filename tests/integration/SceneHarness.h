#pragma once

#include "tests/host/core/ShadedScene.h"
#include "tests/integration/ShaderHarness.h"

// A shader harness with a reference scene: the shaded element stands at the
// origin, and each shading input is a point on it.
class SceneHarness : public ShaderHarness, protected ShadedScene
{
protected:
  SceneHarness() : ShadedScene(shell.Debug()) {}
  // The scene goes before the harness's shaders would, and they may hold
  // elements of it: they go first.
  ~SceneHarness() override { shaders.clear(); }
};
