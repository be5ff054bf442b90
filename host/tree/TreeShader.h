#pragma once

#include <functional>
#include <vector>

#include "host/HostShaderObject.h"
#include "host/swatch/ModuleSession.h"
#include "host/swatch/Picture.h"
#include "host/swatch/SwatchChildren.h"
#include "host/swatch/SwatchRenderer.h"
#include "host/tree/SwatchTree.h"
#include "platform/kit/TMCCountedPtr.h"

// The root shader of a tree, made by the module with its block written and
// every child below it made and held, patterns and the module's own shaders
// alike, for as long as the root lives.
class TreeShader
{
public:
  // Throws std::runtime_error when the module does not create a class.
  TreeShader(const ModuleSession& session, const ShaderNode& node);

  HostShaderObject& Shader() const { return *fShader; }

private:
  // Declared first, so that the root goes before its children.
  SwatchChildren fChildren;
  TMCCountedPtr<HostShaderObject> fShader;
};

// The kinds the tree's swatches show, in enum order: those of the tree's
// kinds its root offers.
std::vector<SwatchKind> TreeKindsShown(const ModuleSession& session, const SwatchTree& tree);

// One swatch of the tree `size` pixels wide, made afresh over a scene of its
// own as the catalogue's swatches are; `betweenRows` as RenderSwatch takes it.
Picture RenderTreeSwatch(const ModuleSession& session, const SwatchTree& tree, SwatchKind kind, int size,
                         const std::function<void()>& betweenRows = {});
