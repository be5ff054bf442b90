#pragma once

// Times shader evaluations as the host calls them, through the loaded module,
// against the floor of one call through the same interface to a child that
// answers a constant. Each benchmark's time covers a round of the shader and
// a round of the floor; read the counters.
#include <chrono>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/OutputKinds.h"
#include "framework/ShadingIn.h"
#include "framework/ShadingOut.h"
#include "host/core/HostObject.h"
#include "host/core/HostParameterComponent.h"
#include "host/core/HostShaderObject.h"
#include "host/core/LoadedModule.h"
#include "host/core/ReferenceShell.h"
#include "host/core/ShaderCreation.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TVector3.h"

// A child that answers one colour or value and keeps no log, so that only
// the shader under test is measured.
class ConstantColorShader : public HostObject<IHostShader>
{
public:
  uint32 GetOutputKinds() override { return kOutputColor | kOutputValue; }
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

// One started module with one component of a class, and a child it can hold.
class LoadedShader
{
public:
  explicit LoadedShader(const TMCGUID& classId)
    : fModule(LoadedModule::BuiltModulePath(), ModuleLoad::FreshCopy), fComponent(&fChild)
  {
    fModule.Init(&fShell);
    fShader = CreateShaderObject(fModule, classId);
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
  // The constant child as a block holds it, for classes with children of
  // their own names.
  HostParameterComponent* ChildComponent() { return &fComponent; }

private:
  ReferenceShell fShell;
  LoadedModule fModule;
  ConstantColorShader fChild;
  HostParameterComponent fComponent;
  TMCCountedPtr<HostShaderObject> fShader;
};

// The evaluations timed, each as one call through the interface it is made on.
struct ColorEvaluation
{
  void operator()(IHostShader& shader, ShadingIn& shadingIn)
  {
    benchmark::DoNotOptimize(shader.EvaluateColor(color, fullArea, shadingIn));
    benchmark::DoNotOptimize(color);
  }
  TMCColorRGBA color;
  bool fullArea = false;
};

struct ValueEvaluation
{
  template <class Shader>
  void operator()(Shader& shader, ShadingIn& shadingIn)
  {
    benchmark::DoNotOptimize(shader.EvaluateValue(value, fullArea, shadingIn));
    benchmark::DoNotOptimize(value);
  }
  real32 value = 0;
  bool fullArea = false;
};

struct ShadingEvaluation
{
  void operator()(IHostShader& shader, ShadingIn& shadingIn)
  {
    benchmark::DoNotOptimize(shader.EvaluateShading(result, shadingIn));
    benchmark::DoNotOptimize(result);
  }
  ShadingOut result;
};

struct VectorEvaluation
{
  void operator()(I3DExShader& shader, ShadingIn& shadingIn)
  {
    benchmark::DoNotOptimize(shader.EvaluateVector(vector, shadingIn));
    benchmark::DoNotOptimize(vector);
  }
  TVector3 vector;
};

// `count` copies of the default shading context.
inline std::vector<ShadingIn> DefaultPoints(std::size_t count)
{
  return std::vector<ShadingIn>(count);
}

// Nanoseconds per evaluation of `shader`, once at each of `points`.
template <class Shader, class Evaluation>
real64 TimeEvaluations(Shader& shader, Evaluation evaluate, std::vector<ShadingIn>& points)
{
  // Called through the interface as a shader calls its child: the compiler
  // must not see which class answers.
  Shader* target = &shader;
  benchmark::DoNotOptimize(target);
  const auto start = std::chrono::steady_clock::now();
  for (ShadingIn& shadingIn : points)
    evaluate(*target, shadingIn);
  const std::chrono::duration<real64, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / static_cast<real64>(points.size());
}

// Reports nanoseconds per evaluation and the ratio to the floor,
// `floorEvaluation` of `floor` called directly, timed in the same rounds so
// that both see the same machine.
template <class Shader, class Evaluation, class Floor, class FloorEvaluation>
void EvaluateRepeatedly(benchmark::State& state, Shader& shader, Evaluation evaluation, Floor& floor,
                        FloorEvaluation floorEvaluation, std::vector<ShadingIn> points)
{
  real64 shaderNanoseconds = 0;
  real64 floorNanoseconds = 0;
  int64 rounds = 0;
  for (auto _ : state)
  {
    shaderNanoseconds += TimeEvaluations(shader, evaluation, points);
    floorNanoseconds += TimeEvaluations(floor, floorEvaluation, points);
    ++rounds;
  }
  if (rounds == 0)
    return;
  state.counters["ns_per_eval"] = shaderNanoseconds / static_cast<real64>(rounds);
  state.counters["floor_ns"] = floorNanoseconds / static_cast<real64>(rounds);
  state.counters["x_floor"] = shaderNanoseconds / floorNanoseconds;
}

// The same against the floor of the constant child's `floorEvaluation`.
template <class Shader, class Evaluation, class FloorEvaluation>
void EvaluateRepeatedly(benchmark::State& state, Shader& shader, Evaluation evaluation,
                        FloorEvaluation floorEvaluation, std::vector<ShadingIn> points)
{
  ConstantColorShader floorChild;
  IHostShader& floor = floorChild;
  EvaluateRepeatedly(state, shader, evaluation, floor, floorEvaluation, std::move(points));
}
