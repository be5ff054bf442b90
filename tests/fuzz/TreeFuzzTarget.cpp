// The tree reader's fuzz target: every input is a tree file, which either
// gets its TreeFileError or is rendered, every kind it shows, in a swatch
// of a few pixels. Any other exception, a crash or a sanitizer's report is
// a finding. Seeded with the contact sheet's trees (host/tree/sheet).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/core/LoadedModule.h"
#include "host/rendering/ModuleSession.h"
#include "host/tree/TreeReader.h"
#include "host/tree/TreeShader.h"
#include "tests/fuzz/TreeNodes.h"

namespace {

constexpr int kSwatchSize = 6;
// Trees with more nodes are read and checked, not rendered: a Corners
// object alone takes 48 MiB, and a thousand of them are more than a fuzz
// run's memory.
constexpr std::size_t kMostRenderedNodes = 12;

const ModuleSession& Session()
{
  static const ModuleSession session(LoadedModule::BuiltModulePath());
  return session;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
  Session();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  SwatchTree tree;
  try
  {
    tree = ReadTree(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  }
  catch (const TreeFileError&)
  {
    return 0;
  }
  if (NodesOf(tree.shader) > kMostRenderedNodes)
    return 0;
  for (const SwatchKind kind : TreeKindsShown(Session(), tree))
    RenderTreeSwatch(Session(), tree, kind, kSwatchSize);
  return 0;
}
