#pragma once

#include <chrono>
#include <memory>

#include "host/swatch/ModuleSession.h"
#include "host/swatch/Picture.h"
#include "host/swatch/ShadingTable.h"
#include "host/swatch/SwatchScene.h"
#include "host/swatch/SwatchRays.h"
#include "host/swatch/SwatchRenderer.h"
#include "host/tree/SwatchTree.h"
#include "host/tree/TreeShader.h"
#include "platform/kit/MCTypes.h"

// How many threads share a swatch's rows out where the tree allows it.
enum class SwatchThreads
{
  // As many as are worth the time their shaders take to make.
  WorthTheirShaders,
  // Every thread the arena has, however small the swatch: to show that they
  // render what one thread does.
  Every
};

// The swatches of one tree. Its shaders are made once to learn the kinds
// they offer, and render the first swatch; each further swatch gets shaders
// made afresh, so that what components keep from point to point starts anew
// with each. Where every point of the tree shades alike whatever points were
// shaded before (ShadesEachPointAlone), threads share each swatch's rows
// out, each with shaders and a scene of its own, as many as are worth the
// time their shaders take to make; otherwise one thread shades every pixel
// in order. Either way the pixels are the same.
class TreeSwatches
{
public:
  // Makes the tree's shaders; `node` must outlive this. Throws as
  // TreeShader does.
  TreeSwatches(const ModuleSession& session, const ShaderNode& node,
               SwatchThreads threads = SwatchThreads::WorthTheirShaders);

  uint32 OutputKinds() const { return fOutputKinds; }
  // Whether threads share the swatches' rows out.
  bool Threaded() const { return fThreaded; }

  // One swatch of `kind`, of the rays' subject, size and samples.
  Picture Render(SwatchKind kind, const SwatchRays& rays);

private:
  // The threads that render a swatch into `picture` with `shader`, made
  // first, in `scene`.
  int ThreadCount(HostShaderObject& shader, SwatchScene& scene, SwatchKind kind, const SwatchRays& rays,
                  const ShadingTable* table, Picture& picture) const;
  // The tree's shaders, the time they took kept.
  std::unique_ptr<TreeShader> MakeShader();
  // Shaders for one more thread; none when the host's memory for shaders
  // does not hold them beside the others, and the thread leaves its share to
  // the others.
  std::unique_ptr<TreeShader> ShaderForAnotherThread() const;

  const ModuleSession& fSession;
  const ShaderNode& fNode;
  const bool fThreaded;
  const SwatchThreads fThreads;
  std::chrono::steady_clock::duration fMaking{};
  // Made to learn the kinds; the first swatch renders with them.
  std::unique_ptr<TreeShader> fFirst;
  const uint32 fOutputKinds;
};
