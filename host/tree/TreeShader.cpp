#include "host/tree/TreeShader.h"

#include <utility>

#include "host/rendering/SwatchScene.h"
#include "host/tree/NodeShader.h"
#include "host/tree/TreeFileError.h"
#include "host/tree/TreeWords.h"

TreeShader::TreeShader(const ModuleSession& session, const ShaderNode& node)
  : fShader(CreateNodeShader(session, node, fChildren))
{
}

uint32 KindsOfferedBy(const ModuleSession& session, const ShaderNode& node)
{
  return TreeShader(session, node).Shader().GetOutputKinds();
}

std::string KindNotOffered(std::string_view className, uint32 kind, uint32 offered)
{
  return std::string(className) + " does not offer the kind " + KindsListed(kind) + "; it offers " +
         KindsListed(offered);
}

void CheckKindsOffered(const SwatchTree& tree, uint32 offered, std::string_view fileName)
{
  std::vector<TreeFileError::Fault> faults;
  for (std::size_t index = 0; index < tree.listedKinds.size() && faults.size() < kMostTreeFaults; ++index)
    if ((tree.listedKinds[index] & offered) == 0)
      faults.push_back({KindNotOffered(tree.shader.parameters->className, tree.listedKinds[index], offered),
                        "/kinds/" + std::to_string(index)});
  if (!faults.empty())
    throw TreeFileError(fileName, std::move(faults));
}

std::vector<SwatchKind> TreeKindsShown(const ModuleSession& session, const SwatchTree& tree)
{
  const TreeShader shader(session, tree.shader);
  return KindsOffered(shader.Shader().GetOutputKinds() & tree.kinds);
}

Picture RenderTreeSwatch(const ModuleSession& session, const SwatchTree& tree, SwatchKind kind, int size)
{
  // Components may hold elements of the scene: it outlives the component.
  SwatchScene scene(tree.subject);
  const TreeShader shader(session, tree.shader);
  return RenderSwatch(shader.Shader(), kind, scene, size);
}
