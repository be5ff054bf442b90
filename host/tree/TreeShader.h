#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/core/HostShaderObject.h"
#include "host/rendering/ModuleSession.h"
#include "host/rendering/Picture.h"
#include "host/rendering/SwatchChildren.h"
#include "host/rendering/SwatchRenderer.h"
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

// The output kinds the node's class offers, its block written as the node
// says: module work.
uint32 KindsOfferedBy(const ModuleSession& session, const ShaderNode& node);

// "Super_mixer does not offer the kind vector; it offers colour".
std::string KindNotOffered(std::string_view className, uint32 kind, uint32 offered);

// Throws TreeFileError, naming `fileName` and each kind the tree lists that
// its root does not offer (of `offered`), at its place in the file.
void CheckKindsOffered(const SwatchTree& tree, uint32 offered, std::string_view fileName);

// The kinds the tree's swatches show, in enum order: those of the tree's
// kinds its root offers.
std::vector<SwatchKind> TreeKindsShown(const ModuleSession& session, const SwatchTree& tree);

// One swatch of the tree `size` pixels wide, made afresh over a scene of its
// own as the catalogue's swatches are.
Picture RenderTreeSwatch(const ModuleSession& session, const SwatchTree& tree, SwatchKind kind, int size);
