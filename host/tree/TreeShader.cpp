#include "host/tree/TreeShader.h"

#include "host/tree/TreeSwatches.h"

TreeShader::TreeShader(const ModuleSession& session, const ShaderNode& node) : fSession(session)
{
  const std::unique_lock lock = session.LockModule();
  // What a failed creation made goes here, under the lock.
  auto made = std::make_unique<Made>();
  made->shader = session.Create(node, made->children);
  fMade = std::move(made);
}

TreeShader::~TreeShader()
{
  const std::unique_lock lock = fSession.LockModule();
  fMade.reset();
}

std::vector<SwatchKind> TreeKindsShown(const ModuleSession& session, const SwatchTree& tree)
{
  return KindsOffered(TreeSwatches(session, tree.shader).OutputKinds() & tree.kinds);
}

Picture RenderTreeSwatch(const ModuleSession& session, const SwatchTree& tree, SwatchKind kind, int size)
{
  return TreeSwatches(session, tree.shader).Render(kind, {tree.subject, size, tree.samples.value_or(kDefaultSamples)});
}
