// Cost of the evaluations of the classes built in without a class id, as the
// host calls them through the host object that aggregates them, against the
// floor of one call to a constant child: Curvature's colour (two lookups by
// name, an interface query and a ray cast into the reference scene) and
// Corners' value at "Opt4" (one cell stored, four lines of five samples).
#include <cmath>
#include <functional>
#include <numbers>

#include "bench/shaders/ShaderBenchmarkHarness.h"
#include "host/core/HostDebugUtilities.h"
#include "host/core/HostMemoryUtilities.h"
#include "host/core/ReferenceScene.h"
#include "module/BuiltInClasses.h"
#include "platform/kit/HostUtilityReferences.h"
#include "shaders/Corners.h"
#include "shaders/Curvature.h"

namespace {

constexpr std::size_t kRound = 1000;

// One built-in component, linked in, with the host utilities its kit uses.
class BuiltInShader
{
public:
  explicit BuiltInShader(BuiltInClass builtIn)
  {
    gDebugUtilities = &fDebug;
    gMemoryUtilities = &fMemory;
    fShader = HostShaderObject::Create(std::bind_front(CreateBuiltInInstance, builtIn));
  }
  BuiltInShader(const BuiltInShader&) = delete;
  BuiltInShader& operator=(const BuiltInShader&) = delete;
  ~BuiltInShader()
  {
    fShader.Reset();
    gDebugUtilities = nullptr;
    gMemoryUtilities = nullptr;
  }

  HostShaderObject& Shader() { return *fShader; }

private:
  HostDebugUtilities fDebug;
  HostMemoryUtilities fMemory;
  TMCCountedPtr<HostShaderObject> fShader;
};

// Points all round a sphere of radius 2 centred on the origin, with their
// outward normals: every ray meets the sphere.
std::vector<ShadingIn> PointsOnSphere(IMCUnknown* instance)
{
  std::vector<ShadingIn> points(kRound);
  for (std::size_t i = 0; i < kRound; ++i)
  {
    const real64 turn = 2 * std::numbers::pi * static_cast<real64>(i) / kRound;
    const real64 tilt = std::numbers::pi * (static_cast<real64>(i % 50) + 0.5) / 50 - std::numbers::pi / 2;
    const TVector3 normal{static_cast<real32>(std::cos(tilt) * std::cos(turn)),
                          static_cast<real32>(std::cos(tilt) * std::sin(turn)), static_cast<real32>(std::sin(tilt))};
    points[i].fGlobalNormal = normal;
    points[i].fGlobalPoint = normal * 2.0f;
    points[i].fInstance = instance;
  }
  return points;
}

void CurvatureColor(benchmark::State& state)
{
  ReferenceScene scene;
  SceneElement& ball = scene.Add("Ball").AsTarget(RayTarget::Sphere(2));
  scene.Add("Lamp").At({0, 0, 10}).AsLight({});
  {
    BuiltInShader curvature(BuiltInClass::Curvature);
    auto& block = curvature.Shader().Parameters<TCurvatureParameters>();
    block.fLightName = "Lamp";
    block.fTargetName = "Ball";
    curvature.Shader().Exchanger().ParametersChanged();
    EvaluateRepeatedly(state, curvature.Shader(), ColorEvaluation{}, ColorEvaluation{},
                       PointsOnSphere(ball.AsInstance()));
  }
}

// A raster of 40 × 25 points in the middle of the UV square, one cell of a
// 2048-cell grid apart, as neighbouring pixels shade neighbouring cells;
// the normal turns from point to point.
std::vector<ShadingIn> RasterOfCells()
{
  constexpr int kColumns = 40;
  constexpr int kRows = 25;
  std::vector<ShadingIn> points(kColumns * kRows);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
    {
      ShadingIn& point = points[static_cast<std::size_t>(row * kColumns + column)];
      point.fUV = {static_cast<real32>((1000.5 + column) / 2048), static_cast<real32>((1000.5 + row) / 2048)};
      point.fLocalNormal = {1, static_cast<real32>(column) / kColumns, static_cast<real32>(row) / kRows};
    }
  return points;
}

void CornersValueOpt4(benchmark::State& state)
{
  BuiltInShader corners(BuiltInClass::Corners);
  corners.Shader().Parameters<TCornersParameters>().fGridSize = MakeFourCC("Opt4");
  corners.Shader().Exchanger().ParametersChanged();
  EvaluateRepeatedly(state, corners.Shader(), ValueEvaluation{}, ValueEvaluation{}, RasterOfCells());
}

} // namespace

BENCHMARK(CurvatureColor);
BENCHMARK(CornersValueOpt4);
