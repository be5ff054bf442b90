#pragma once

#include <chrono>
#include <memory>

#include "host/swatch/ModuleSession.h"
#include "host/swatch/Picture.h"
#include "host/swatch/SwatchRays.h"
#include "host/swatch/SwatchRenderer.h"
#include "host/tree/SwatchTree.h"
#include "host/tree/TreeShader.h"
#include "platform/kit/MCTypes.h"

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
  TreeSwatches(const ModuleSession& session, const ShaderNode& node);

  uint32 OutputKinds() const { return fOutputKinds; }
  // Whether threads share the swatches' rows out.
  bool Threaded() const { return fThreaded; }

  // One swatch of `kind`, of the rays' subject, size and samples.
  Picture Render(SwatchKind kind, const SwatchRays& rays);

private:
  // The tree's shaders, the time they took kept.
  std::unique_ptr<TreeShader> MakeShader();
  // Shaders for one more thread; none when the host's memory for shaders
  // does not hold them beside the others, and the thread leaves its share to
  // the others.
  std::unique_ptr<TreeShader> ShaderForAnotherThread() const;

  const ModuleSession& fSession;
  const ShaderNode& fNode;
  const bool fThreaded;
  std::chrono::steady_clock::duration fMaking{};
  // Made to learn the kinds; the first swatch renders with them.
  std::unique_ptr<TreeShader> fFirst;
  const uint32 fOutputKinds;
};
