/*
 * Creates a tree's root shader and its children, and lets both go while holding the module's lock,
 * whether creation fails or the object is destroyed. Each of the two helpers builds fresh
 * TreeSwatches on every call.
 */
#include "host/tree/TreeShader.h"

#include "host/tree/TreeSwatches.h"

TreeShader::TreeShader(const ModuleSession& session, const ShaderNode& node)
  : fSession(session), fMade(std::make_unique<Made>())
{
  try
  {
    fMade->shader = session.Create(node, fMade->children);
  }
  catch (...)
  {
    // What a failed creation made goes too.
    LetGo();
    throw;
  }
}

TreeShader::~TreeShader()
{
  LetGo();
}

void TreeShader::LetGo()
{
  const std::unique_lock lock = fSession.LockModule();
  fMade.reset();
}

std::vector<SwatchKind> TreeKindsShown(const ModuleSession& session, const SwatchTree& tree)
{
  // The & keeps only the kinds the tree asks for that the root also outputs.
  return KindsOffered(TreeSwatches(session, tree.shader).OutputKinds() & tree.kinds);
}

Picture RenderTreeSwatch(const ModuleSession& session, const SwatchTree& tree, SwatchKind kind, int size)
{
  return TreeSwatches(session, tree.shader).Render(kind, {tree.subject, size, tree.samples.value_or(kDefaultSamples)});
}
