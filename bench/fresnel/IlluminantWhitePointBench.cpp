#include <benchmark/benchmark.h>

#include "fresnel/Illuminant.h"

namespace {

// Runs on every change of the colour temperature in the editor: 4451 samples
// of four tables and the blackbody ratio.
void IlluminantWhitePointOfAPreset(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(IlluminantWhitePoint(TColorSystem::kSRGB, {3000.0f, false}));
}

void IlluminantWhitePointOfAnEnteredTemperature(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(IlluminantWhitePoint(TColorSystem::kSRGB, {3000.0f, true}));
}

} // namespace

BENCHMARK(IlluminantWhitePointOfAPreset);
BENCHMARK(IlluminantWhitePointOfAnEnteredTemperature);
