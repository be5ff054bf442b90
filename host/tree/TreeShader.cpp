#include "host/tree/TreeShader.h"

#include "host/swatch/SwatchScene.h"

TreeShader::TreeShader(const ModuleSession& session, const ShaderNode& node) : fShader(session.Create(node, fChildren))
{
}

std::vector<SwatchKind> TreeKindsShown(const ModuleSession& session, const SwatchTree& tree)
{
  const TreeShader shader(session, tree.shader);
  return KindsOffered(shader.Shader().GetOutputKinds() & tree.kinds);
}

Picture RenderTreeSwatch(const ModuleSession& session, const SwatchTree& tree, SwatchKind kind, int size,
                         const std::function<void()>& betweenRows)
{
  // Components may hold elements of the scene: it outlives the component.
  SwatchScene scene(tree.subject);
  const TreeShader shader(session, tree.shader);
  return RenderSwatch(shader.Shader(), kind, scene, size, betweenRows);
}
