// Cost of the scene-aware shaders' evaluations through the loaded module,
// with the reference scene answering, against the floor of one call to a
// constant child. Proximity runs over scenes of growing size: in prefix mode
// every evaluation walks the whole tree and reads every name, in exact mode
// the host's lookup by name scans its elements; both should grow linearly.
#include <string>

#include "bench/shaders/ShaderBenchmarkHarness.h"
#include "framework/ClassIds.h"
#include "host/core/ReferenceScene.h"
#include "shaders/Lit.h"
#include "shaders/Proximity.h"
#include "shaders/Translucent.h"

namespace {

constexpr std::size_t kRound = 1000;

// A scene of `elements` elements besides the top group, spread over groups
// of ten, the shaded one first and "Target" last, so that an exact lookup
// scans them all; a light and a camera for Lit and Translucent.
class BenchScene
{
public:
  explicit BenchScene(std::size_t elements)
  {
    fShaded = &fScene.Add("Shaded");
    SceneElement* group = nullptr;
    for (std::size_t i = 1; i + 1 < elements; ++i)
    {
      if (i % 10 == 1)
        group = &fScene.Add("Group " + std::to_string(i));
      else
        fScene.Add("Element " + std::to_string(i), group).At({static_cast<real32>(i), 0, 0});
    }
    fScene.Add("Target").At({3, 4, 0});
    SceneLight light;
    light.info.fLightType = 3;
    light.info.fRangeNear = 5;
    light.info.fRangeFar = 50;
    light.info.fAngleA = 60;
    light.info.fAngleB = 30;
    fScene.Add("Lamp").At({0, 0, 10}).AsLight(light);
    fScene.Add("Camera").At({10, 0, 0});
  }

  // Points spread over a small patch facing up, all on the shaded element.
  std::vector<ShadingIn> Points(std::size_t count) const
  {
    std::vector<ShadingIn> points(count);
    for (std::size_t i = 0; i < count; ++i)
    {
      points[i].fGlobalPoint = {static_cast<real32>(i % 31) * 0.1f, static_cast<real32>(i % 17) * 0.1f, 0};
      points[i].fGlobalNormal = {0, 0, 1};
      points[i].fInstance = fShaded->AsInstance();
    }
    return points;
  }

private:
  ReferenceScene fScene;
  SceneElement* fShaded = nullptr;
};

void ProximityOverElements(benchmark::State& state, bool exactName)
{
  const auto elements = static_cast<std::size_t>(state.range(0));
  const BenchScene scene(elements);
  LoadedShader proximity(kProximityClassId);
  TProximityParameters& block = proximity.Shader().Parameters<TProximityParameters>();
  block.fObjectName = "Target";
  block.fExactName = exactName;
  proximity.Shader().Exchanger().ParametersChanged();
  EvaluateRepeatedly(state, proximity.Shader(), ValueEvaluation{}, ColorEvaluation{}, scene.Points(kRound));
  state.SetComplexityN(state.range(0));
}

void ProximityExactName(benchmark::State& state)
{
  ProximityOverElements(state, true);
}

void ProximityPrefix(benchmark::State& state)
{
  ProximityOverElements(state, false);
}

void LitSpotLight(benchmark::State& state)
{
  const BenchScene scene(10);
  LoadedShader lit(kLitClassId);
  lit.Shader().Parameters<TLitParameters>().fLightName = "Lamp";
  lit.Shader().Exchanger().ParametersChanged();
  EvaluateRepeatedly(state, lit.Shader(), ColorEvaluation{}, ColorEvaluation{}, scene.Points(kRound));
}

void TranslucentExpoCurve(benchmark::State& state)
{
  const BenchScene scene(10);
  LoadedShader translucent(kTranslucentClassId);
  TTranslucentParameters& block = translucent.Shader().Parameters<TTranslucentParameters>();
  block.fLightName = "Lamp";
  block.fCameraName = "Camera";
  block.fCurve = MakeFourCC("EXPO");
  translucent.Shader().Exchanger().ParametersChanged();
  EvaluateRepeatedly(state, translucent.Shader(), ColorEvaluation{}, ColorEvaluation{}, scene.Points(kRound));
}

} // namespace

BENCHMARK(ProximityExactName)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oN);
BENCHMARK(ProximityPrefix)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oN);
BENCHMARK(LitSpotLight);
BENCHMARK(TranslucentExpoCurve);
