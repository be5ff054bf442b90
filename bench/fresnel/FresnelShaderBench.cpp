// Cost of the Fresnel shader: an evaluation per point against computing the
// same media's coefficients directly, the recomputation after a change of
// every input, and the call that finds nothing changed. A run that misses
// its target is reported as an error.
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>

#include <benchmark/benchmark.h>

#include "framework/ShadingIn.h"
#include "fresnel/Fresnel.h"
#include "fresnel/FresnelOptics.h"
#include "host/core/HostDebugUtilities.h"
#include "host/core/HostMemoryUtilities.h"
#include "host/core/ReferenceScene.h"
#include "platform/kit/HostUtilityReferences.h"

namespace {

// A Fresnel component in the host's memory, called through its interfaces.
class BenchFresnel
{
public:
  BenchFresnel() : fFresnel(StartedFresnel(fDebug, fMemory)) {}
  BenchFresnel(const BenchFresnel&) = delete;
  BenchFresnel& operator=(const BenchFresnel&) = delete;
  ~BenchFresnel()
  {
    fFresnel->Release();
    gDebugUtilities = nullptr;
    gMemoryUtilities = nullptr;
  }

  IExDataExchanger& Exchanger() { return *fFresnel; }
  I3DExShader& Shader() { return *fFresnel; }
  const TFresnelTables& Tables() const { return fFresnel->Tables(); }
  TFresnelParameters& Block() { return *static_cast<TFresnelParameters*>(fFresnel->GetExtensionDataBuffer()); }

private:
  // The kit's allocation and reports go to this host's utilities.
  static Fresnel* StartedFresnel(HostDebugUtilities& debug, HostMemoryUtilities& memory)
  {
    gDebugUtilities = &debug;
    gMemoryUtilities = &memory;
    return new Fresnel;
  }

  HostDebugUtilities fDebug;
  HostMemoryUtilities fMemory;
  Fresnel* fFresnel = nullptr;
};

// Reports the mean time per recomputation in microseconds, and an error
// when it is above `targetMicroseconds`.
template <class Change>
void TimeRecomputations(benchmark::State& state, real64 targetMicroseconds, Change change)
{
  BenchFresnel fresnel;
  fresnel.Exchanger().ParametersChanged();
  real64 microseconds = 0;
  int64 calls = 0;
  for (auto _ : state)
  {
    change(fresnel.Block(), calls);
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(fresnel.Exchanger().ParametersChanged());
    const std::chrono::duration<real64, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    microseconds += elapsed.count();
    ++calls;
  }
  if (calls == 0)
    return;
  const real64 mean = microseconds / static_cast<real64>(calls);
  state.counters["us_per_call"] = mean;
  if (mean > targetMicroseconds)
    state.SkipWithError("above the target time");
}

// Every step runs: a new temperature preset (illuminant, its white and
// colour), a new wavelength (its colour) and new media (both tables of the
// chosen output).
void FullRecomputation(benchmark::State& state)
{
  TimeRecomputations(state, 5000, [](TFresnelParameters& block, int64 call) {
    const bool odd = call % 2 != 0;
    block.fTemperaturePreset = odd ? 3 : 12;
    block.fWavelength = odd ? 480.0f : 620.0f;
    block.fIndex1 = odd ? 1.0f : 1.33f;
    block.fColorOutput = odd;
  });
}

// The host calls after every write; most writes change no input.
void NothingChanged(benchmark::State& state)
{
  TimeRecomputations(state, 10, [](TFresnelParameters&, int64) {});
}

// Points whose normals turn through every angle to the camera, front and
// back, in a scene whose renderer names the camera.
class ShadedPoints
{
public:
  static constexpr std::size_t kCount = 256;

  explicit ShadedPoints(ReferenceScene& scene)
  {
    scene.RenderFrom("Camera");
    scene.Add("Camera").At({0, 0, 10});
    IMCUnknown* const instance = scene.Add("Ball").AsInstance();
    for (std::size_t i = 0; i < kCount; ++i)
    {
      const real64 angle = std::numbers::pi * static_cast<real64>(i) / (kCount - 1);
      fPoints[i].fGlobalNormal = {static_cast<real32>(std::sin(angle)), 0, static_cast<real32>(std::cos(angle))};
      fPoints[i].fInstance = instance;
    }
  }

  ShadingIn& operator[](std::size_t i) { return fPoints[i % kCount]; }
  // The angle to the camera at point i, as the evaluation measures it.
  static real32 Angle(std::size_t i)
  {
    return static_cast<real32>(std::numbers::pi * static_cast<real64>(i % kCount) / (kCount - 1));
  }

private:
  std::array<ShadingIn, kCount> fPoints{};
};

// Nanoseconds per point of `shade` over one round of every point.
template <class Shade>
real64 TimeRound(Shade shade)
{
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < ShadedPoints::kCount; ++i)
    shade(i);
  const std::chrono::duration<real64, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / ShadedPoints::kCount;
}

// The coefficients of the shader's media at each point's angle, computed
// directly as the tables were filled.
class DirectOptics
{
public:
  explicit DirectOptics(const TFresnelParameters& block)
      : fMedia{block.fIndex1,
               block.fExtinction1,
               block.fPermeability1,
               block.fIndex2AtWavelength,
               block.fExtinction2AtWavelength,
               block.fPermeability2}
  {
  }

  real32 operator()(std::size_t i) const
  {
    const TComplex angle{ShadedPoints::Angle(i), 0};
    return 0.5f * ReflectanceS(fMedia, angle).re + 0.5f * ReflectanceP(fMedia, angle).re;
  }

private:
  TFresnelMedia fMedia;
};

// Times `shade` and the direct optics in the same rounds and reports
// nanoseconds per point of each and how many times faster `shade` is;
// an error when that is below `leastFactor`.
template <class Shade>
void AgainstDirectOptics(benchmark::State& state, const DirectOptics& direct, real64 leastFactor, Shade shade)
{
  real64 shadeNanoseconds = 0;
  real64 directNanoseconds = 0;
  int64 rounds = 0;
  for (auto _ : state)
  {
    shadeNanoseconds += TimeRound(shade);
    directNanoseconds += TimeRound([&](std::size_t i) { benchmark::DoNotOptimize(direct(i)); });
    ++rounds;
  }
  if (rounds == 0)
    return;
  state.counters["ns_per_point"] = shadeNanoseconds / static_cast<real64>(rounds);
  state.counters["direct_ns"] = directNanoseconds / static_cast<real64>(rounds);
  state.counters["x_faster"] = directNanoseconds / shadeNanoseconds;
  if (directNanoseconds < leastFactor * shadeNanoseconds)
    state.SkipWithError("slower than its target against the direct optics");
}

// What the tables replace: the reflectance read at each point's angle,
// against computing it. The tables must win by at least five times.
void TableAgainstDirectOptics(benchmark::State& state)
{
  BenchFresnel fresnel;
  fresnel.Exchanger().ParametersChanged();
  const TFresnelTables& tables = fresnel.Tables();
  const real32 sPercent = fresnel.Block().fSPercent;
  AgainstDirectOptics(state, DirectOptics(fresnel.Block()), 5, [&](std::size_t i) {
    benchmark::DoNotOptimize(LookupCoefficient(tables.fReflectanceS, tables.fReflectanceP, sPercent,
                                               ShadedPoints::Angle(i)));
  });
}

// The whole evaluation as the host calls it: the camera looked up by name
// in the scene, the angle, the table. Reported against the direct optics;
// the lookups through the host cost as much as the optics they spare.
void EvaluationAgainstDirectOptics(benchmark::State& state)
{
  BenchFresnel fresnel;
  ReferenceScene scene;
  ShadedPoints points(scene);
  fresnel.Exchanger().ParametersChanged();
  I3DExShader* shader = &fresnel.Shader();
  benchmark::DoNotOptimize(shader);
  TMCColorRGBA color;
  bool fullArea = false;
  AgainstDirectOptics(state, DirectOptics(fresnel.Block()), 1, [&](std::size_t i) {
    benchmark::DoNotOptimize(shader->EvaluateColor(color, fullArea, points[i]));
    benchmark::DoNotOptimize(color);
  });
}

} // namespace

BENCHMARK(TableAgainstDirectOptics);
BENCHMARK(EvaluationAgainstDirectOptics);
BENCHMARK(FullRecomputation)->Unit(benchmark::kMillisecond);
BENCHMARK(NothingChanged);
