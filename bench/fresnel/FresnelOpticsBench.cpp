#include <benchmark/benchmark.h>

#include "fresnel/CoefficientTables.h"
#include "fresnel/FresnelOptics.h"

namespace
{
// A weakly and a strongly absorbing medium under air: crown glass and a metal.
constexpr TFresnelMedia kGlassUnderAir{1, 0, 1, 1.5167f, 1e-5f, 1};
constexpr TFresnelMedia kMetalUnderAir{1, 0, 1, 0.121f, 3.5f, 0.999974f};

// One output's pair of tables, as a parameter change refills them.
void BM_CoefficientTables(benchmark::State& state, const TFresnelMedia& media, TCoefficient s, TCoefficient p)
{
  TCoefficientTable sTable{};
  TCoefficientTable pTable{};
  for (auto _ : state)
  {
    FillCoefficientTables(media, s, p, sTable, pTable);
    benchmark::DoNotOptimize(sTable.data());
    benchmark::DoNotOptimize(pTable.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64>(2 * kCoefficientSampleCount));
}
}  // namespace

BENCHMARK_CAPTURE(BM_CoefficientTables, GlassReflectance, kGlassUnderAir, &ReflectanceS, &ReflectanceP);
BENCHMARK_CAPTURE(BM_CoefficientTables, GlassTransmittance, kGlassUnderAir, &TransmittanceS, &TransmittanceP);
BENCHMARK_CAPTURE(BM_CoefficientTables, MetalReflectance, kMetalUnderAir, &ReflectanceS, &ReflectanceP);
BENCHMARK_CAPTURE(BM_CoefficientTables, MetalTransmittance, kMetalUnderAir, &TransmittanceS, &TransmittanceP);
