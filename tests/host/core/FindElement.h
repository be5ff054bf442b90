#pragma once

#include <string_view>

#include "host/core/ReferenceScene.h"
#include "platform/kit/TMCFixedString.h"

// The element the scene finds by `name`, as a shader asks for it; null when
// there is none.
inline TMCCountedPtr<IHostTreeElement> FindElement(ReferenceScene& scene, std::string_view name)
{
  TMCFixedString255 text;
  text = name;
  TMCCountedPtr<IHostTreeElement> found;
  scene.FindTreeElementByName(found, text);
  return found;
}
