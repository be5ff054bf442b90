// Cost of a ten-child mix of Super_mixer and Super_mixer_top as the host
// calls them, through the loaded module, against the floor of calling their
// eleven children (the control child and ten range children) directly, once
// each, as a mix does. Each benchmark's time covers a round of the mixer and a
// round of the floor; read the counters.
#include <array>
#include <chrono>
#include <cstddef>
#include <memory>

#include <benchmark/benchmark.h>

#include "framework/ClassIds.h"
#include "framework/OutputKinds.h"
#include "framework/ShadingIn.h"
#include "framework/ShadingOut.h"
#include "host/HostObject.h"
#include "host/HostParameterComponent.h"
#include "host/HostShaderObject.h"
#include "host/LoadedModule.h"
#include "host/ReferenceShell.h"
#include "shaders/Super_mixer.h"
#include "shaders/Super_mixer_top.h"

namespace {

// A child that answers constants and keeps no log, so that only the mixer
// under test is measured.
class ConstantShader : public HostObject<IHostShader>
{
public:
  explicit ConstantShader(uint32 outputKinds) : fOutputKinds(outputKinds)
  {
    fShading.fColor = {0.8f, 0.3f, 0.1f, 1};
    fShading.fColor3 = {0.2f, 0.4f, 0.6f};
  }

  uint32 GetOutputKinds() override { return fOutputKinds; }
  real32 EvaluateValue(real32& value, bool&, ShadingIn&) override
  {
    value = 0.5f;
    return 1.0f;
  }
  real32 EvaluateColor(TMCColorRGBA& color, bool&, ShadingIn&) override
  {
    color = fShading.fColor;
    return 1.0f;
  }
  MCErr EvaluateShading(ShadingOut& result, ShadingIn&) override
  {
    result = fShading;
    return 1;
  }
  MCErr GetInputNeeds(ShadingNeeds&) override { return 0; }

private:
  uint32 fOutputKinds;
  ShadingOut fShading;
};

// How the mixer reaches its children and how the floor calls them.
enum class RangeKind
{
  Color,
  Shading
};

// One started module with one mixer whose control child gives 0.5 and whose
// ten range children all hold that percent.
class LoadedMixer
{
public:
  LoadedMixer(const TMCGUID& classId, RangeKind kind)
    : fModule(LoadedModule::BuiltModulePath()), fControl(kOutputValue), fControlComponent(&fControl)
  {
    fModule.Init(&fShell);
    void* answered = nullptr;
    fModule.GetClassObject(classId, IMCClassFactory::kId, &answered);
    const auto factory = TMCCountedPtr<IMCClassFactory>::Adopt(static_cast<IMCClassFactory*>(answered));
    fMixer = HostShaderObject::Create(*factory);
    const uint32 rangeKinds = kind == RangeKind::Color ? kOutputColor : kOutputShading;
    for (std::size_t i = 0; i < kRangeCount; ++i)
    {
      fRangeChildren[i] = std::make_unique<ConstantShader>(rangeKinds);
      fRangeComponents[i] = std::make_unique<HostParameterComponent>(fRangeChildren[i].get());
    }
  }
  LoadedMixer(const LoadedMixer&) = delete;
  LoadedMixer& operator=(const LoadedMixer&) = delete;
  ~LoadedMixer()
  {
    fMixer.Reset();
    fModule.CleanUp();
  }

  // Puts the children into the block; `blend` fades each child, the percent
  // lying in the upper fade of every range so that each weight is computed.
  template <class Block>
  void Attach(bool blend)
  {
    auto& block = fMixer->Parameters<Block>();
    block.fShaders[kControlChild] = &fControlComponent;
    for (std::size_t i = 0; i < kRangeCount; ++i)
    {
      block.fShaders[kFirstRangeChild + i] = fRangeComponents[i].get();
      block.fRanges[i] = {10, 50.5f + static_cast<real32>(i) / 10};
    }
    block.fBlend = blend;
    block.fBlendWidth = 20;
    fMixer->Exchanger().ParametersChanged();
  }

  HostShaderObject& Mixer() { return *fMixer; }
  IHostShader& Control() { return fControl; }
  IHostShader& RangeChild(std::size_t i) { return *fRangeChildren[i]; }

private:
  ReferenceShell fShell;
  LoadedModule fModule;
  ConstantShader fControl;
  HostParameterComponent fControlComponent;
  std::array<std::unique_ptr<ConstantShader>, kRangeCount> fRangeChildren;
  std::array<std::unique_ptr<HostParameterComponent>, kRangeCount> fRangeComponents;
  TMCCountedPtr<HostShaderObject> fMixer;
};

// Nanoseconds per call of `evaluate`, over `evaluations` calls.
template <class Evaluate>
real64 NanosecondsPerCall(int64 evaluations, const Evaluate& evaluate)
{
  const auto start = std::chrono::steady_clock::now();
  for (int64 i = 0; i < evaluations; ++i)
    evaluate();
  const std::chrono::duration<real64, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / static_cast<real64>(evaluations);
}

// One evaluation of `shader` as the host calls it: a colour or a full shading.
void EvaluateOnce(IHostShader* shader, RangeKind kind, ShadingIn& shadingIn)
{
  if (kind == RangeKind::Color)
  {
    TMCColorRGBA color;
    bool fullArea = false;
    benchmark::DoNotOptimize(shader->EvaluateColor(color, fullArea, shadingIn));
    benchmark::DoNotOptimize(color);
    return;
  }
  ShadingOut result;
  benchmark::DoNotOptimize(shader->EvaluateShading(result, shadingIn));
  benchmark::DoNotOptimize(result);
}

// Reports nanoseconds per mix and the ratio to the floor, the eleven
// children called directly through the interface in the same rounds.
void MixRepeatedly(benchmark::State& state, LoadedMixer& loaded, RangeKind kind)
{
  constexpr int64 kRound = 1000;
  // Called through the interface: the compiler must not see which class answers.
  IHostShader* mixer = &loaded.Mixer();
  std::array<IHostShader*, kRangeCount> rangeChildren{};
  for (std::size_t i = 0; i < kRangeCount; ++i)
  {
    rangeChildren[i] = &loaded.RangeChild(i);
    benchmark::DoNotOptimize(rangeChildren[i]);
  }
  IHostShader* control = &loaded.Control();
  benchmark::DoNotOptimize(mixer);
  benchmark::DoNotOptimize(control);

  ShadingIn shadingIn;
  real64 mixNanoseconds = 0;
  real64 floorNanoseconds = 0;
  int64 rounds = 0;
  for (auto _ : state)
  {
    mixNanoseconds += NanosecondsPerCall(kRound, [&] { EvaluateOnce(mixer, kind, shadingIn); });
    floorNanoseconds += NanosecondsPerCall(kRound, [&] {
      real32 value = 0;
      bool fullArea = false;
      benchmark::DoNotOptimize(control->EvaluateValue(value, fullArea, shadingIn));
      for (IHostShader* const child : rangeChildren)
        EvaluateOnce(child, kind, shadingIn);
    });
    ++rounds;
  }
  if (rounds == 0)
    return;
  state.counters["ns_per_eval"] = mixNanoseconds / static_cast<real64>(rounds);
  state.counters["floor_ns"] = floorNanoseconds / static_cast<real64>(rounds);
  state.counters["x_floor"] = mixNanoseconds / floorNanoseconds;
}

void SuperMixerTenColoursAveraged(benchmark::State& state)
{
  LoadedMixer loaded(kSuperMixerClassId, RangeKind::Color);
  loaded.Attach<TSuperMixerParameters>(false);
  MixRepeatedly(state, loaded, RangeKind::Color);
}

void SuperMixerTenColoursCosineFaded(benchmark::State& state)
{
  LoadedMixer loaded(kSuperMixerClassId, RangeKind::Color);
  loaded.Attach<TSuperMixerParameters>(true);
  MixRepeatedly(state, loaded, RangeKind::Color);
}

void SuperMixerTopTenShadingsAveraged(benchmark::State& state)
{
  LoadedMixer loaded(kSuperMixerTopClassId, RangeKind::Shading);
  loaded.Attach<TSuperMixerTopParameters>(false);
  MixRepeatedly(state, loaded, RangeKind::Shading);
}

void SuperMixerTopTenShadingsCosineFaded(benchmark::State& state)
{
  LoadedMixer loaded(kSuperMixerTopClassId, RangeKind::Shading);
  loaded.Attach<TSuperMixerTopParameters>(true);
  MixRepeatedly(state, loaded, RangeKind::Shading);
}

} // namespace

BENCHMARK(SuperMixerTenColoursAveraged);
BENCHMARK(SuperMixerTenColoursCosineFaded);
BENCHMARK(SuperMixerTopTenShadingsAveraged);
BENCHMARK(SuperMixerTopTenShadingsCosineFaded);
