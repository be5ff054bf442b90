#pragma once

#include "host/core/ReferenceScene.h"
#include "tests/fuzz/FuzzInput.h"

// The scene a fuzzed shader finds through its shading contexts: the
// reference host's scene with elements of short fixed names, so that a
// fuzzed name can find them, at fuzzed offsets from fixed places:
//   "S"  the shaded element (hot point and scales fuzzed)
//   "L"  a light of fuzzed description and brightness
//   "G"  a group holding "P", a turned spot light, and "C", a plain element
//   "T"  a sphere for rays, "F" a plane
// Every value the input runs out of is zero, so a short input gives the
// fixed places and a light with a type of 0.
class FuzzScene
{
public:
  explicit FuzzScene(FuzzInput& in);
  FuzzScene(const FuzzScene&) = delete;
  FuzzScene& operator=(const FuzzScene&) = delete;

  // The instance of the next shading context, by a fuzzed choice: the
  // shaded element (the zero choice), none, an instance that refuses
  // IHostTreeElement, or an element outside any scene.
  IMCUnknown* NextInstance(FuzzInput& in);

  // References a shader still holds on the scene or on any element.
  uint32 ReferencesHeld() const { return fScene.ReferencesHeld() + fLoose.RefCount(); }

private:
  ReferenceScene fScene;
  SceneElement* fShaded;
  SceneElement* fHidden;
  SceneElement fLoose{"S"};
};
