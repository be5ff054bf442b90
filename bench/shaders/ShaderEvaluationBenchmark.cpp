// Cost of an evaluation of Gray, Key and Weave as the host calls them,
// through the loaded module, against the floor of calling their child
// directly. Each benchmark's time covers a round of the shader and a round of
// the floor; read the counters.
#include <array>
#include <chrono>

#include <benchmark/benchmark.h>

#include "framework/ClassIds.h"
#include "framework/OutputKinds.h"
#include "framework/ShadingIn.h"
#include "host/HostObject.h"
#include "host/HostParameterComponent.h"
#include "host/HostShaderObject.h"
#include "host/LoadedModule.h"
#include "host/ReferenceShell.h"
#include "shaders/Gray.h"
#include "shaders/Key.h"
#include "shaders/Weave.h"

namespace {

// A child that answers one colour and keeps no log, so that only the
// shader under test is measured.
class ConstantColorShader : public HostObject<IHostShader>
{
public:
  uint32 GetOutputKinds() override { return kOutputColor; }
  real32 EvaluateValue(real32& value, bool&, ShadingIn&) override
  {
    value = 0.5f;
    return 1.0f;
  }
  real32 EvaluateColor(TMCColorRGBA& color, bool&, ShadingIn&) override
  {
    color = TMCColorRGBA{0.8f, 0.3f, 0.1f, 1};
    return 1.0f;
  }
  MCErr EvaluateShading(ShadingOut&, ShadingIn&) override { return 0; }
  MCErr GetInputNeeds(ShadingNeeds&) override { return 0; }
};

// One started module with one component of a class and its child attached.
class LoadedShader
{
public:
  explicit LoadedShader(const TMCGUID& classId) : fModule(LoadedModule::BuiltModulePath()), fComponent(&fChild)
  {
    fModule.Init(&fShell);
    void* answered = nullptr;
    fModule.GetClassObject(classId, IMCClassFactory::kId, &answered);
    const auto factory = TMCCountedPtr<IMCClassFactory>::Adopt(static_cast<IMCClassFactory*>(answered));
    fShader = HostShaderObject::Create(*factory);
  }
  LoadedShader(const LoadedShader&) = delete;
  LoadedShader& operator=(const LoadedShader&) = delete;
  ~LoadedShader()
  {
    fShader.Reset();
    fModule.CleanUp();
  }

  template <class Block>
  void Attach(Block& block)
  {
    block.fShader = &fComponent;
    fShader->Exchanger().ParametersChanged();
  }

  HostShaderObject& Shader() { return *fShader; }
  ConstantColorShader& Child() { return fChild; }
  HostParameterComponent* ChildComponent() { return &fComponent; }

private:
  ReferenceShell fShell;
  LoadedModule fModule;
  ConstantColorShader fChild;
  HostParameterComponent fComponent;
  TMCCountedPtr<HostShaderObject> fShader;
};

// Nanoseconds per call of `evaluate` (given the call's index), over
// `evaluations` calls.
template <class Evaluate>
real64 TimeEvaluations(int64 evaluations, const Evaluate& evaluate)
{
  const auto start = std::chrono::steady_clock::now();
  for (int64 i = 0; i < evaluations; ++i)
    evaluate(i);
  const std::chrono::duration<real64, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / static_cast<real64>(evaluations);
}

// Nanoseconds per colour evaluation of `shader` at one point.
real64 TimeEvaluations(IHostShader& shader, int64 evaluations)
{
  // Called through the interface as a shader calls its child: the compiler
  // must not see which class answers.
  IHostShader* target = &shader;
  benchmark::DoNotOptimize(target);
  ShadingIn shadingIn;
  TMCColorRGBA color;
  bool fullArea = false;
  return TimeEvaluations(evaluations, [&](int64) {
    benchmark::DoNotOptimize(target->EvaluateColor(color, fullArea, shadingIn));
    benchmark::DoNotOptimize(color);
  });
}

// Reports nanoseconds per evaluation and the ratio to the floor, the child
// called directly as the shader calls it, timed in the same rounds so that
// both see the same machine. `timeShader` times a round of the shader.
template <class TimeShader>
void CompareWithFloor(benchmark::State& state, const TimeShader& timeShader)
{
  constexpr int64 kRound = 1000;
  ConstantColorShader floorChild;
  real64 shaderNanoseconds = 0;
  real64 floorNanoseconds = 0;
  int64 rounds = 0;
  for (auto _ : state)
  {
    shaderNanoseconds += timeShader(kRound);
    floorNanoseconds += TimeEvaluations(floorChild, kRound);
    ++rounds;
  }
  if (rounds == 0)
    return;
  state.counters["ns_per_eval"] = shaderNanoseconds / static_cast<real64>(rounds);
  state.counters["floor_ns"] = floorNanoseconds / static_cast<real64>(rounds);
  state.counters["x_floor"] = shaderNanoseconds / floorNanoseconds;
}

void EvaluateRepeatedly(benchmark::State& state, IHostShader& shader)
{
  CompareWithFloor(state, [&shader](int64 evaluations) { return TimeEvaluations(shader, evaluations); });
}

void GrayGreyMode(benchmark::State& state)
{
  LoadedShader gray(kGrayClassId);
  gray.Attach(gray.Shader().Parameters<TGrayParameters>());
  EvaluateRepeatedly(state, gray.Shader());
}

void GrayHslMode(benchmark::State& state)
{
  LoadedShader gray(kGrayClassId);
  TGrayParameters& block = gray.Shader().Parameters<TGrayParameters>();
  block.fMode = MakeFourCC("HSLM");
  block.fSaturation = 20;
  block.fRedGain = 10;
  gray.Attach(block);
  EvaluateRepeatedly(state, gray.Shader());
}

void KeyMatte(benchmark::State& state)
{
  LoadedShader key(kKeyClassId);
  key.Attach(key.Shader().Parameters<TKeyParameters>());
  EvaluateRepeatedly(state, key.Shader());
}

// Points spread over the tile, on threads, crossings and gaps alike.
std::array<TVector2, 64> WeavePoints()
{
  std::array<TVector2, 64> points;
  for (std::size_t i = 0; i < points.size(); ++i)
    points[i] = {(static_cast<real32>(i % 8) + 0.5f) / 8, (static_cast<real32>(i / 8) + 0.5f) / 8};
  return points;
}

// A full weave of five threads each way, every one rounded both ways and
// painted by the constant child, with every coordinate mapped onto it.
LoadedShader& RoundedWeave(LoadedShader& weave)
{
  TWeaveParameters& block = weave.Shader().Parameters<TWeaveParameters>();
  block.fWeaveMode = MakeFourCC("FULL");
  block.fRoundAcross = true;
  block.fRoundAlong = true;
  block.fAlongToV = true;
  block.fAcrossToU = true;
  block.fTilesU = 3;
  block.fTilesV = 3;
  for (std::size_t k = 0; k < kWeaveThreads; ++k)
  {
    block.fColumnShader[k] = weave.ChildComponent();
    block.fRowShader[k] = weave.ChildComponent();
  }
  block.fGapShader = weave.ChildComponent();
  weave.Shader().Exchanger().ParametersChanged();
  return weave;
}

void WeaveColor(benchmark::State& state)
{
  LoadedShader weave(kWeaveClassId);
  IHostShader* target = &RoundedWeave(weave).Shader();
  benchmark::DoNotOptimize(target);
  const std::array<TVector2, 64> points = WeavePoints();
  ShadingIn shadingIn;
  TMCColorRGBA color;
  bool fullArea = false;
  CompareWithFloor(state, [&](int64 evaluations) {
    return TimeEvaluations(evaluations, [&](int64 i) {
      shadingIn.fUV = points[static_cast<std::size_t>(i) % points.size()];
      benchmark::DoNotOptimize(target->EvaluateColor(color, fullArea, shadingIn));
      benchmark::DoNotOptimize(color);
    });
  });
}

void WeaveVector(benchmark::State& state)
{
  LoadedShader weave(kWeaveClassId);
  I3DExShader* target = &RoundedWeave(weave).Shader().Shader();
  benchmark::DoNotOptimize(target);
  const std::array<TVector2, 64> points = WeavePoints();
  ShadingIn shadingIn;
  shadingIn.fIsoU = {1, 0, 0};
  shadingIn.fIsoV = {0, 1, 0};
  TVector3 vector;
  CompareWithFloor(state, [&](int64 evaluations) {
    return TimeEvaluations(evaluations, [&](int64 i) {
      shadingIn.fUV = points[static_cast<std::size_t>(i) % points.size()];
      benchmark::DoNotOptimize(target->EvaluateVector(vector, shadingIn));
      benchmark::DoNotOptimize(vector);
    });
  });
}

} // namespace

BENCHMARK(GrayGreyMode);
BENCHMARK(GrayHslMode);
BENCHMARK(KeyMatte);
BENCHMARK(WeaveColor);
BENCHMARK(WeaveVector);
