#include "host/tree/TreeSwatches.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include <tbb/task_arena.h>

#include "host/swatch/ForEachOnThreads.h"
#include "host/swatch/KeptValues.h"
#include "host/swatch/RowBands.h"
#include "host/swatch/ShaderMemoryExhausted.h"
#include "host/swatch/ShadingTable.h"
#include "host/swatch/ShadingTableCache.h"
#include "host/swatch/SwatchScene.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each thread claims about this many bands of a swatch, so that one slowed
// down leaves little for the others to wait for.
constexpr int kBandsEachThread = 4;

int RowsEachBand(const SwatchRays& rays, int threads)
{
  return (rays.size + threads * kBandsEachThread - 1) / (threads * kBandsEachThread);
}

// Renders the bands one thread claims with its shader and scene.
void RenderClaimedBands(HostShaderObject& shader, SwatchScene& scene, SwatchKind kind, const SwatchRays& rays,
                        const ShadingTable* table, RowBands& bands, Picture& picture)
{
  while (const std::optional<RowBands::Band> band = bands.Claim())
    RenderRows(shader, kind, scene, rays, band->first, band->last, table, picture);
}

// What the whole swatch takes to render on one thread: its middle row,
// which crosses the subject, rendered into `picture` and timed, times the
// rows. Only for a tree whose points shade alone: the row shades the same
// when its band renders it again.
Clock::duration WorkOfSwatch(HostShaderObject& shader, SwatchScene& scene, SwatchKind kind, const SwatchRays& rays,
                             const ShadingTable* table, Picture& picture)
{
  const int middle = rays.size / 2;
  const Clock::time_point started = Clock::now();
  RenderRows(shader, kind, scene, rays, middle, middle + 1, table, picture);
  return (Clock::now() - started) * rays.size;
}

// How many threads render a swatch of `work` on one thread, each beyond the
// first making shaders of its own in `making` before it starts (at once but
// for the module's factory): n threads finish after
// (work + (n − 1) making) / n, sooner than one thread only when making takes
// less than the work, and then the sooner the more threads there are.
int ThreadsWorthTheirShaders(Clock::duration work, Clock::duration making, int most)
{
  return making < work ? most : 1;
}

} // namespace

TreeSwatches::TreeSwatches(const ModuleSession& session, const ShaderNode& node, SwatchThreads threads)
  : fSession(session), fNode(node), fThreaded(ShadesEachPointAlone(node)), fThreads(threads), fFirst(MakeShader()),
    fOutputKinds(fFirst->Shader().GetOutputKinds())
{
}

Picture TreeSwatches::Render(SwatchKind kind, const SwatchRays& rays)
{
  Picture picture(rays.size, rays.size, kBackground);
  const std::shared_ptr<const ShadingTable> table = ShadingTableCache::Shared().TableOf(rays);
  // Components may hold elements of the scene: it outlives the shader.
  SwatchScene firstScene(rays.subject);
  const std::unique_ptr<TreeShader> first = fFirst ? std::move(fFirst) : MakeShader();
  const int threads = ThreadCount(first->Shader(), firstScene, kind, rays, table.get(), picture);
  RowBands bands(rays.size, RowsEachBand(rays, threads));
  ForEachOnThreads(std::min(threads, bands.Count()), [&](int thread) {
    if (thread == 0)
    {
      RenderClaimedBands(first->Shader(), firstScene, kind, rays, table.get(), bands, picture);
      return;
    }
    if (bands.AllClaimed())
      return;
    SwatchScene scene(rays.subject);
    const std::unique_ptr<TreeShader> shader = ShaderForAnotherThread();
    if (shader)
      RenderClaimedBands(shader->Shader(), scene, kind, rays, table.get(), bands, picture);
  });
  return picture;
}

int TreeSwatches::ThreadCount(HostShaderObject& shader, SwatchScene& scene, SwatchKind kind, const SwatchRays& rays,
                              const ShadingTable* table, Picture& picture) const
{
  const int most = tbb::this_task_arena::max_concurrency();
  if (!fThreaded)
    return 1;
  if (fThreads == SwatchThreads::Every)
    return most;
  return ThreadsWorthTheirShaders(WorkOfSwatch(shader, scene, kind, rays, table, picture), fMaking, most);
}

std::unique_ptr<TreeShader> TreeSwatches::MakeShader()
{
  const Clock::time_point started = Clock::now();
  auto shader = std::make_unique<TreeShader>(fSession, fNode);
  fMaking = Clock::now() - started;
  return shader;
}

std::unique_ptr<TreeShader> TreeSwatches::ShaderForAnotherThread() const
{
  try
  {
    return std::make_unique<TreeShader>(fSession, fNode);
  }
  catch (const ShaderMemoryExhausted&)
  {
    return nullptr;
  }
}
