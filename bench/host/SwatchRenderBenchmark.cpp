// The reference host's render loop per pixel (the camera ray, the shading
// context, the evaluation through the host's shader object, the pixel)
// against the shader's own evaluation cost at the same points, called
// straight on its component; and the whole contact sheet as the README's
// command renders it.
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "host/swatch/ModuleSession.h"
#include "host/swatch/RenderCommand.h"
#include "host/swatch/SwatchRenderer.h"
#include "host/swatch/SwatchScene.h"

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

// One evaluation straight on the component, of the kind the swatch shows.
void EvaluateOnComponent(I3DExShader& shader, SwatchKind kind, ShadingIn& shadingIn)
{
  bool fullArea = false;
  switch (kind)
  {
  case SwatchKind::Value:
  {
    real32 value = 0;
    benchmark::DoNotOptimize(shader.EvaluateValue(value, fullArea, shadingIn));
    benchmark::DoNotOptimize(value);
    return;
  }
  case SwatchKind::Color:
  {
    TMCColorRGBA color;
    benchmark::DoNotOptimize(shader.EvaluateColor(color, fullArea, shadingIn));
    benchmark::DoNotOptimize(color);
    return;
  }
  case SwatchKind::Vector:
  {
    TVector3 vector = shadingIn.fGlobalNormal;
    benchmark::DoNotOptimize(shader.EvaluateVector(vector, shadingIn));
    benchmark::DoNotOptimize(vector);
    return;
  }
  case SwatchKind::Shading:
  {
    ShadingOut result;
    benchmark::DoNotOptimize(shader.EvaluateShading(result, shadingIn));
    benchmark::DoNotOptimize(result);
    return;
  }
  }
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

} // namespace
