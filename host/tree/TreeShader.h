#pragma once

#include <memory>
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
// alike, for as long as the root lives. Each render thread may have a tree
// of its own: the module's factory makes its components, and they are let
// go, holding the module's lock.
class TreeShader
{
public:
  // Throws std::runtime_error when the module does not create a class.
  TreeShader(const ModuleSession& session, const ShaderNode& node);
  TreeShader(const TreeShader&) = delete;
  TreeShader& operator=(const TreeShader&) = delete;
  ~TreeShader();

  HostShaderObject& Shader() const { return *fMade->shader; }

private:
  // Lets the root and its children go, holding the module's lock.
  void LetGo();

  struct Made
  {
    // Declared first, so that the root goes before its children.
    SwatchChildren children;
    TMCCountedPtr<HostShaderObject> shader;
  };

  const ModuleSession& fSession;
  std::unique_ptr<Made> fMade;
};

// The kinds the tree's swatches show, in enum order: those of the tree's
// kinds its root offers.
std::vector<SwatchKind> TreeKindsShown(const ModuleSession& session, const SwatchTree& tree);

// One swatch of the tree `size` pixels wide (taking the tree's samples a
// pixel), made afresh as the catalogue's swatches are (TreeSwatches).
Picture RenderTreeSwatch(const ModuleSession& session, const SwatchTree& tree, SwatchKind kind, int size);
