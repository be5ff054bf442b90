// Cost of a colour evaluation of Gray and Key as the host calls them, through
// the loaded module, against the floor of calling their child directly.
#include <algorithm>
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

private:
  ReferenceShell fShell;
  LoadedModule fModule;
  ConstantColorShader fChild;
  HostParameterComponent fComponent;
  TMCCountedPtr<HostShaderObject> fShader;
};

// Nanoseconds per colour evaluation of `shader`, over `evaluations` calls.
real64 TimeEvaluations(IHostShader& shader, int64 evaluations)
{
  ShadingIn shadingIn;
  TMCColorRGBA color;
  bool fullArea = false;
  const auto start = std::chrono::steady_clock::now();
  for (int64 i = 0; i < evaluations; ++i)
  {
    benchmark::DoNotOptimize(shader.EvaluateColor(color, fullArea, shadingIn));
    benchmark::DoNotOptimize(color);
  }
  const std::chrono::duration<real64, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / static_cast<real64>(evaluations);
}

// The floor: the child called directly, as each shader calls it.
real64 FloorNanoseconds()
{
  static const real64 floor = [] {
    ConstantColorShader child;
    return TimeEvaluations(child, 4'000'000);
  }();
  return floor;
}

// Reports nanoseconds per evaluation and the ratio to the floor beside the
// benchmark's own timing.
void EvaluateRepeatedly(benchmark::State& state, IHostShader& shader)
{
  real64 nanoseconds = 0;
  int64 rounds = 0;
  for (auto _ : state)
  {
    nanoseconds += TimeEvaluations(shader, 1000);
    ++rounds;
  }
  state.SetItemsProcessed(rounds * 1000);
  const real64 perEvaluation = nanoseconds / static_cast<real64>(std::max<int64>(rounds, 1));
  state.counters["ns_per_eval"] = perEvaluation;
  state.counters["x_floor"] = perEvaluation / FloorNanoseconds();
}

void ChildFloor(benchmark::State& state)
{
  ConstantColorShader child;
  EvaluateRepeatedly(state, child);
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

} // namespace

BENCHMARK(ChildFloor);
BENCHMARK(GrayGreyMode);
BENCHMARK(GrayHslMode);
BENCHMARK(KeyMatte);
