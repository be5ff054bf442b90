// The reference host's render loop per pixel (the camera ray, the shading
// context, the evaluation through the host's shader object, the pixel)
// against the shader's own evaluation cost at the same points, called
// straight on its component; the whole contact sheet as the README's
// command renders it; and reading the sheet's tree files against it.
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/host/ComponentEvaluation.h"
#include "host/swatch/ModuleSession.h"
#include "host/swatch/RenderCommand.h"
#include "host/swatch/SwatchRenderer.h"
#include "host/swatch/SwatchScene.h"
#include "host/tree/SheetTrees.h"
#include "host/tree/TreeReader.h"

namespace {

constexpr int kSwatchSize = 64;

// The shading contexts of the swatch's pixels that show a surface.
std::vector<ShadingIn> SurfacePoints(SwatchScene& scene)
{
  std::vector<ShadingIn> points;
  for (int y = 0; y < kSwatchSize; ++y)
    for (int x = 0; x < kSwatchSize; ++x)
      if (const std::optional<ShadingIn> shadingIn = scene.ShadingAt(x, y, kSwatchSize))
        points.push_back(*shadingIn);
  return points;
}

// Reports, per pixel of the swatch, the render loop's time, the shader's own
// evaluations' share of it, and what the loop adds.
void RenderLoopAgainstEvaluation(benchmark::State& state, const char* shaderName, const char* setName,
                                 SwatchKind kind)
{
  SwatchScene scene;
  SwatchChildren children;
  ModuleSession session(LoadedModule::BuiltModulePath());
  const ShaderDescription& shader = *FindShader(shaderName);
  const TMCCountedPtr<HostShaderObject> object = session.Create(shader, *shader.FindSet(setName), children);
  const std::vector<ShadingIn> surface = SurfacePoints(scene);

  std::chrono::duration<double, std::nano> rendering{};
  std::chrono::duration<double, std::nano> evaluating{};
  for (auto _ : state)
  {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(RenderSwatch(*object, kind, scene, kSwatchSize));
    const auto rendered = std::chrono::steady_clock::now();
    for (ShadingIn shadingIn : surface)
      EvaluateOnComponent(object->Shader(), kind, shadingIn);
    evaluating += std::chrono::steady_clock::now() - rendered;
    rendering += rendered - start;
  }
  const double pixels = static_cast<double>(state.iterations()) * kSwatchSize * kSwatchSize;
  state.counters["render_ns_per_pixel"] = rendering.count() / pixels;
  state.counters["shader_ns_per_pixel"] = evaluating.count() / pixels;
  state.counters["loop_ns_per_pixel"] = (rendering - evaluating).count() / pixels;
  state.counters["surface_share"] = static_cast<double>(surface.size()) / (kSwatchSize * kSwatchSize);
}

BENCHMARK_CAPTURE(RenderLoopAgainstEvaluation, Spoke, "Spoke", "twelve", SwatchKind::Value);
BENCHMARK_CAPTURE(RenderLoopAgainstEvaluation, Drip, "Drip", "echo", SwatchKind::Value);
BENCHMARK_CAPTURE(RenderLoopAgainstEvaluation, Weave, "Weave", "rounded", SwatchKind::Color);
BENCHMARK_CAPTURE(RenderLoopAgainstEvaluation, Proximity, "Proximity", "ball", SwatchKind::Value);
BENCHMARK_CAPTURE(RenderLoopAgainstEvaluation, Lit, "Lit", "colour", SwatchKind::Color);
BENCHMARK_CAPTURE(RenderLoopAgainstEvaluation, Fresnel, "Fresnel", "colour", SwatchKind::Color);
BENCHMARK_CAPTURE(RenderLoopAgainstEvaluation, Super_mixer_top, "Super_mixer_top", "blend", SwatchKind::Shading);

// The README's command without the build: every class and set at the
// default size, PNG files and contact sheet included.
void WholeContactSheet(benchmark::State& state)
{
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fennowick-sheet-benchmark";
  const std::vector<std::string> arguments{"--output", folder.string()};
  for (auto _ : state)
  {
    std::ostringstream out;
    std::ostringstream err;
    if (RunRenderCommand(arguments, out, err) != 0)
      state.SkipWithError(err.str().c_str());
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK(WholeContactSheet)->Unit(benchmark::kMillisecond)->Iterations(3);

// Seconds the README's command takes for the whole sheet, rendered twice.
double SheetSeconds()
{
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fennowick-sheet-benchmark";
  const std::vector<std::string> arguments{"--output", folder.string()};
  std::ostringstream out;
  std::ostringstream err;
  RunRenderCommand(arguments, out, err);
  const auto started = std::chrono::steady_clock::now();
  RunRenderCommand(arguments, out, err);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  std::filesystem::remove_all(folder);
  return took.count();
}

// Reading and checking every tree file of the sheet, as the renderer does
// once when it starts, against the sheet's render: an error when it takes
// 5 % of it or more.
void SheetTreesAgainstSheet(benchmark::State& state)
{
  constexpr double kMostShare = 0.05;
  const double sheetSeconds = SheetSeconds();
  for (auto _ : state)
    for (const SheetTreeFile& file : SheetTreeFiles())
      benchmark::DoNotOptimize(ReadTree(file.text, file.setName));
  constexpr int kReadings = 10;
  const auto started = std::chrono::steady_clock::now();
  for (int reading = 0; reading < kReadings; ++reading)
    for (const SheetTreeFile& file : SheetTreeFiles())
      benchmark::DoNotOptimize(ReadTree(file.text, file.setName));
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  const double share = took.count() / kReadings / sheetSeconds;
  state.counters["sheet_ms"] = sheetSeconds * 1e3;
  state.counters["share_of_sheet_percent"] = share * 100;
  if (share >= kMostShare)
    state.SkipWithError("reading the sheet's trees takes 5 % of its render or more");
}

BENCHMARK(SheetTreesAgainstSheet)->Unit(benchmark::kMillisecond);

} // namespace
