// Cost of a colour evaluation of Gray and Key as the host calls them, through
// the loaded module, against the floor of calling their child directly.
#include "bench/shaders/ShaderBenchmarkHarness.h"
#include "framework/ClassIds.h"
#include "shaders/Gray.h"
#include "shaders/Key.h"

namespace {

constexpr std::size_t kRound = 1000;

void TimeColorEvaluations(benchmark::State& state, IHostShader& shader)
{
  EvaluateRepeatedly(state, shader, ColorEvaluation{}, ColorEvaluation{}, DefaultPoints(kRound));
}

void GrayGreyMode(benchmark::State& state)
{
  LoadedShader gray(kGrayClassId);
  gray.Attach(gray.Shader().Parameters<TGrayParameters>());
  TimeColorEvaluations(state, gray.Shader());
}

void GrayHslMode(benchmark::State& state)
{
  LoadedShader gray(kGrayClassId);
  TGrayParameters& block = gray.Shader().Parameters<TGrayParameters>();
  block.fMode = MakeFourCC("HSLM");
  block.fSaturation = 20;
  block.fRedGain = 10;
  gray.Attach(block);
  TimeColorEvaluations(state, gray.Shader());
}

void KeyMatte(benchmark::State& state)
{
  LoadedShader key(kKeyClassId);
  key.Attach(key.Shader().Parameters<TKeyParameters>());
  TimeColorEvaluations(state, key.Shader());
}

} // namespace

BENCHMARK(GrayGreyMode);
BENCHMARK(GrayHslMode);
BENCHMARK(KeyMatte);
