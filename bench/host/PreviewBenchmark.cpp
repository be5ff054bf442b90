// How soon the preview page sees a change, through real HTTP on loopback
// against the server in this process, beside the floor: every class in its
// first set, the coarse picture the page asks for during a drag (64 pixels),
// the whole one (256) and a large one (2048), each at one sample a pixel and
// at four, from the request to its last byte.
//
// The floor is measured in the same run: the module's evaluations alone at
// the same points (every sample's shading context, evaluated straight on the
// root's component on one thread), divided by the threads the render may
// share them among (one for a tree that keeps values from point to point).
// Counters: `floor_ms`, the picture's `ratio_to_floor`, and `cpu_per_wall`,
// the process's CPU time over the wall time while it rendered: the cores it
// kept busy.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <tbb/task_arena.h>

#include "bench/host/ComponentEvaluation.h"
#include "host/swatch/KeptValues.h"
#include "host/swatch/ShaderCatalogue.h"
#include "host/swatch/ShadingTable.h"
#include "host/swatch/SwatchScene.h"
#include "host/tree/SheetTrees.h"
#include "host/tree/TreeReader.h"
#include "host/tree/TreeShader.h"
#include "tests/host/preview/LoopbackPreview.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kSizes[] = {64, 256, 2048};
constexpr int kSampleCounts[] = {1, 4};
// A floor of more points is timed on evenly spaced rows holding about this
// many, and scaled to the whole.
constexpr std::size_t kMostTimedPoints = std::size_t{1} << 20;
// The floor is the fastest of this many timings: the one least slowed by
// whatever else the machine runs.
constexpr int kFloorTimings = 3;

// Started at the first benchmark run, stopped at the program's end.
LoopbackPreview& Preview()
{
  static LoopbackPreview preview;
  return preview;
}

// The floor of one picture, and what it is made of.
struct Floor
{
  Seconds evaluating{};
  int threads = 1;
  SwatchKind kind = SwatchKind::Value;

  Seconds Shared() const { return evaluating / threads; }
};

// The root component's evaluations at every sample point of the swatch, on
// this thread.
Seconds EvaluationTime(I3DExShader& shader, SwatchScene& scene, SwatchKind kind, const SwatchRays& rays)
{
  const auto step =
    static_cast<int>(std::max<std::size_t>(1, ShadingTable::SamplesOf(rays, rays.size) / kMostTimedPoints));
  const std::vector<PixelOffset> offsets = SampleOffsets(rays.samples);
  std::vector<std::optional<SurfaceHit>> hits;
  Clock::duration evaluating{};
  int rows = 0;
  for (int y = 0; y < rays.size; y += step, ++rows)
  {
    hits.clear();
    for (int x = 0; x < rays.size; ++x)
      for (const PixelOffset& offset : offsets)
        hits.push_back(scene.HitAt(x, y, rays.size, offset));
    const Clock::time_point started = Clock::now();
    for (std::optional<SurfaceHit>& hit : hits)
      if (hit)
        EvaluateOnComponent(shader, kind, hit->shadingIn);
    evaluating += Clock::now() - started;
  }
  return Seconds(evaluating) * rays.size / rows;
}

// The floor of the tree's default picture, measured as module work.
Floor FloorOf(const std::string& treeText, int size, int samples)
{
  Floor floor;
  Preview().Queue().Run("", [&](const ModuleSession& session) {
    const SwatchTree tree = ReadTree(treeText, "floor");
    floor.kind = TreeKindsShown(session, tree).front();
    floor.threads = ShadesEachPointAlone(tree.shader) ? tbb::this_task_arena::max_concurrency() : 1;
    // Components may hold elements of the scene: it outlives the shader.
    SwatchScene scene(tree.subject);
    const TreeShader shader(session, tree.shader);
    floor.evaluating = Seconds::max();
    for (int timing = 0; timing < kFloorTimings; ++timing)
      floor.evaluating = std::min(
        floor.evaluating, EvaluationTime(shader.Shader().Shader(), scene, floor.kind, {tree.subject, size, samples}));
    return PreviewResponse::Json(200, nlohmann::json::object());
  });
  return floor;
}

Seconds ProcessCpuTime()
{
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return Seconds(static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9);
}

void RenderOverHttp(benchmark::State& state, const std::string& tree, int size, int samples)
{
  const Floor floor = FloorOf(tree, size, samples);
  httplib::Client client = Preview().Client();
  const std::string path = "/render?size=" + std::to_string(size) + "&samples=" + std::to_string(samples) +
                           "&kind=" + std::string(NameOf(floor.kind));
  const auto render = [&] {
    const httplib::Result answer = client.Post(path, tree, "application/json");
    if (!answer || answer->status != 200)
      state.SkipWithError("the server did not answer with a picture");
    return answer && answer->status == 200;
  };
  // Once untimed: the first picture of a size casts its rays for the next.
  if (!render())
    return;
  const Clock::time_point started = Clock::now();
  const Seconds cpuStarted = ProcessCpuTime();
  for (auto _ : state)
    if (!render())
      break;
  const Seconds wall = Clock::now() - started;
  const double pictures = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor.Shared().count() * 1e3;
  state.counters["ratio_to_floor"] = wall.count() / pictures / floor.Shared().count();
  state.counters["cpu_per_wall"] = (ProcessCpuTime() - cpuStarted) / wall;
}

const bool kRegistered = [] {
  for (const ShaderDescription& shader : ShaderCatalogue())
  {
    const std::string tree = SetTreeText(shader.name, shader.sets.front().name);
    for (const int size : kSizes)
      for (const int samples : kSampleCounts)
        benchmark::RegisterBenchmark(
          ("PreviewRender/" + shader.name + "/" + std::to_string(size) + "px/" + std::to_string(samples) + "x")
            .c_str(),
          [tree, size, samples](benchmark::State& state) { RenderOverHttp(state, tree, size, samples); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
  }
  return true;
}();

} // namespace
