// Cost of the evaluations of the UV patterns Spoke and Drip as the host calls
// them, through the loaded module, over a grid of points that crosses every
// part of the pattern, against the floor of one call to a constant child.
#include "bench/shaders/ShaderBenchmarkHarness.h"
#include "framework/ClassIds.h"
#include "shaders/Drip.h"
#include "shaders/Spoke.h"

namespace {

// 40 × 25 points over the unit square.
std::vector<ShadingIn> UnitSquareGrid()
{
  constexpr int kColumns = 40;
  constexpr int kRows = 25;
  std::vector<ShadingIn> points(kColumns * kRows);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      points[static_cast<std::size_t>(row * kColumns + column)].fUV =
        TVector2{(static_cast<real32>(column) + 0.5f) / kColumns, (static_cast<real32>(row) + 0.5f) / kRows};
  return points;
}

void TimeValueEvaluations(benchmark::State& state, IHostShader& shader)
{
  EvaluateRepeatedly(state, shader, ValueEvaluation{}, ValueEvaluation{}, UnitSquareGrid());
}

void SpokeValue(benchmark::State& state)
{
  LoadedShader spoke(kSpokeClassId);
  TimeValueEvaluations(state, spoke.Shader());
}

void SpokeConstantWidthValue(benchmark::State& state)
{
  LoadedShader spoke(kSpokeClassId);
  spoke.Shader().Parameters<TSpokeParameters>().fConstantWidth = true;
  spoke.Shader().Exchanger().ParametersChanged();
  TimeValueEvaluations(state, spoke.Shader());
}

void DripValue(benchmark::State& state)
{
  LoadedShader drip(kDripClassId);
  TimeValueEvaluations(state, drip.Shader());
}

void DripEchoValue(benchmark::State& state)
{
  LoadedShader drip(kDripClassId);
  TDripParameters& block = drip.Shader().Parameters<TDripParameters>();
  block.fEcho = true;
  block.fWaveCount = 3;
  drip.Shader().Exchanger().ParametersChanged();
  TimeValueEvaluations(state, drip.Shader());
}

// The host object offers no vector evaluation: the component's own shader
// part is called, against the floor of the constant child's value.
void DripVector(benchmark::State& state)
{
  LoadedShader drip(kDripClassId);
  I3DExShader& shader = drip.Shader().Shader();
  EvaluateRepeatedly(state, shader, VectorEvaluation{}, ValueEvaluation{}, UnitSquareGrid());
}

} // namespace

BENCHMARK(SpokeValue);
BENCHMARK(SpokeConstantWidthValue);
BENCHMARK(DripValue);
BENCHMARK(DripEchoValue);
BENCHMARK(DripVector);
