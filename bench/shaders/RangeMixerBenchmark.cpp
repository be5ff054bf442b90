// Cost of a ten-child mix of Super_mixer and Super_mixer_top as the host
// calls them, through the loaded module, against the floor of calling their
// eleven children (the control child and ten range children) directly, once
// each, as a mix does.
#include <array>
#include <cstddef>
#include <memory>

#include "bench/shaders/ShaderBenchmarkHarness.h"
#include "framework/ClassIds.h"
#include "framework/ShadingOut.h"
#include "shaders/Super_mixer.h"
#include "shaders/Super_mixer_top.h"

namespace {

constexpr std::size_t kRound = 1000;

// A child that answers constants of the kinds it offers and keeps no log,
// so that only the mixer under test is measured.
class ConstantChild : public HostObject<IHostShader>
{
public:
  explicit ConstantChild(uint32 outputKinds) : fOutputKinds(outputKinds)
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

// The eleven children of a mix: a control child giving 0.5 and ten range
// children of one kind.
struct MixChildren
{
  explicit MixChildren(uint32 rangeKinds)
  {
    for (std::size_t i = 0; i < kRangeCount; ++i)
    {
      range[i] = std::make_unique<ConstantChild>(rangeKinds);
      rangeComponents[i] = std::make_unique<HostParameterComponent>(range[i].get());
    }
  }

  ConstantChild control{kOutputValue};
  HostParameterComponent controlComponent{&control};
  std::array<std::unique_ptr<ConstantChild>, kRangeCount> range;
  std::array<std::unique_ptr<HostParameterComponent>, kRangeCount> rangeComponents;
};

// The floor: every child of the mix called once through the interface, the
// range children by `RangeEvaluation`.
template <class RangeEvaluation>
struct ChildrenEvaluation
{
  void operator()(MixChildren& children, ShadingIn& shadingIn)
  {
    IHostShader* control = &children.control;
    benchmark::DoNotOptimize(control);
    controlRead(*control, shadingIn);
    for (const auto& child : children.range)
    {
      IHostShader* range = child.get();
      benchmark::DoNotOptimize(range);
      rangeRead(*range, shadingIn);
    }
  }
  ValueEvaluation controlRead;
  RangeEvaluation rangeRead;
};

// A started module with one mixer holding the children. Every range holds
// the control percent 50; with `blend` the percent lies in the upper fade of
// each range, so that every weight is computed.
template <class Block>
class LoadedMixer : public LoadedShader
{
public:
  LoadedMixer(const TMCGUID& classId, MixChildren& children, bool blend) : LoadedShader(classId)
  {
    auto& block = Shader().template Parameters<Block>();
    block.fShaders[kControlChild] = &children.controlComponent;
    for (std::size_t i = 0; i < kRangeCount; ++i)
    {
      block.fShaders[kFirstRangeChild + i] = children.rangeComponents[i].get();
      block.fMixing.fRanges[i] = {10, 50.5f + static_cast<real32>(i) / 10};
    }
    block.fMixing.fBlend = blend;
    block.fMixing.fBlendWidth = 20;
    Shader().Exchanger().ParametersChanged();
  }
};

void MixColours(benchmark::State& state, bool blend)
{
  MixChildren children(kOutputColor);
  LoadedMixer<TSuperMixerParameters> mixer(kSuperMixerClassId, children, blend);
  IHostShader& shader = mixer.Shader();
  EvaluateRepeatedly(state, shader, ColorEvaluation{}, children, ChildrenEvaluation<ColorEvaluation>{},
                     DefaultPoints(kRound));
}

void MixShadings(benchmark::State& state, bool blend)
{
  MixChildren children(kOutputShading);
  LoadedMixer<TSuperMixerTopParameters> mixer(kSuperMixerTopClassId, children, blend);
  IHostShader& shader = mixer.Shader();
  EvaluateRepeatedly(state, shader, ShadingEvaluation{}, children, ChildrenEvaluation<ShadingEvaluation>{},
                     DefaultPoints(kRound));
}

void SuperMixerTenColoursAveraged(benchmark::State& state)
{
  MixColours(state, false);
}

void SuperMixerTenColoursCosineFaded(benchmark::State& state)
{
  MixColours(state, true);
}

void SuperMixerTopTenShadingsAveraged(benchmark::State& state)
{
  MixShadings(state, false);
}

void SuperMixerTopTenShadingsCosineFaded(benchmark::State& state)
{
  MixShadings(state, true);
}

} // namespace

BENCHMARK(SuperMixerTenColoursAveraged);
BENCHMARK(SuperMixerTenColoursCosineFaded);
BENCHMARK(SuperMixerTopTenShadingsAveraged);
BENCHMARK(SuperMixerTopTenShadingsCosineFaded);
