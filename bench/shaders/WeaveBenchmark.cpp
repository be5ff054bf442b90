// Cost of Weave's colour and normal as the host asks for them, through the
// loaded module, over a grid of points that crosses threads, crossings and
// gaps, against the floor of one call to a constant child: the cost of the
// thread child a colour evaluation asks.
#include <cstddef>

#include "bench/shaders/ShaderBenchmarkHarness.h"
#include "framework/ClassIds.h"
#include "shaders/Weave.h"

namespace {

// 32 × 32 points over the unit square.
std::vector<ShadingIn> UnitSquareGrid()
{
  constexpr int kSide = 32;
  std::vector<ShadingIn> points(kSide * kSide);
  for (int row = 0; row < kSide; ++row)
    for (int column = 0; column < kSide; ++column)
    {
      ShadingIn& point = points[static_cast<std::size_t>(row * kSide + column)];
      point.fUV = TVector2{(static_cast<real32>(column) + 0.5f) / kSide, (static_cast<real32>(row) + 0.5f) / kSide};
      point.fIsoU = {1, 0, 0};
      point.fIsoV = {0, 1, 0};
      point.fGlobalNormal = {0, 0, 1};
    }
  return points;
}

// The colour evaluation rewrites the point's UV for the thread's child; it
// is put back so that every round shades the same points.
struct WeaveColorEvaluation
{
  void operator()(IHostShader& shader, ShadingIn& shadingIn)
  {
    const TVector2 uv = shadingIn.fUV;
    colour(shader, shadingIn);
    shadingIn.fUV = uv;
  }
  ColorEvaluation colour;
};

// Five threads each way, all rounded both ways, mapped onto the child's UV,
// tiled three times, every thread and the gap painted by the constant child.
void RoundFullWeave(LoadedShader& weave)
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
}

void WeaveColor(benchmark::State& state)
{
  LoadedShader weave(kWeaveClassId);
  RoundFullWeave(weave);
  EvaluateRepeatedly(state, weave.Shader(), WeaveColorEvaluation{}, ColorEvaluation{}, UnitSquareGrid());
}

// The host object offers no vector evaluation: the component's own shader
// part is called.
void WeaveVector(benchmark::State& state)
{
  LoadedShader weave(kWeaveClassId);
  RoundFullWeave(weave);
  I3DExShader& shader = weave.Shader().Shader();
  EvaluateRepeatedly(state, shader, VectorEvaluation{}, ColorEvaluation{}, UnitSquareGrid());
}

} // namespace

BENCHMARK(WeaveColor);
BENCHMARK(WeaveVector);
