// Cost of the Fresnel shader's recomputation: everything after a change of
// every input, and the call that finds nothing changed. A run above its
// target is reported as an error.
#include <chrono>

#include <benchmark/benchmark.h>

#include "fresnel/Fresnel.h"
#include "host/HostDebugUtilities.h"
#include "host/HostMemoryUtilities.h"
#include "platform/kit/HostUtilityReferences.h"

namespace {

// A Fresnel component in the host's memory, called through its interfaces.
class BenchFresnel
{
public:
  BenchFresnel()
  {
    gDebugUtilities = &fDebug;
    gMemoryUtilities = &fMemory;
    fFresnel = new Fresnel;
  }
  BenchFresnel(const BenchFresnel&) = delete;
  BenchFresnel& operator=(const BenchFresnel&) = delete;
  ~BenchFresnel()
  {
    fFresnel->Release();
    gDebugUtilities = nullptr;
    gMemoryUtilities = nullptr;
  }

  IExDataExchanger& Exchanger() { return *fFresnel; }
  TFresnelParameters& Block() { return *static_cast<TFresnelParameters*>(fFresnel->GetExtensionDataBuffer()); }

private:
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

} // namespace

BENCHMARK(FullRecomputation)->Unit(benchmark::kMillisecond);
BENCHMARK(NothingChanged);
