#include <array>
#include <cstddef>
#include <numbers>

#include <benchmark/benchmark.h>

#include "fresnel/FresnelOptics.h"

namespace
{
constexpr std::size_t kTableSize = 1024;
using TCoefficientTable = std::array<real32, kTableSize>;
using TCoefficient = TComplex (*)(const TFresnelMedia&, TComplex);

// A weakly and a strongly absorbing medium under air: crown glass and a metal.
constexpr TFresnelMedia kGlassUnderAir{1, 0, 1, 1.5167f, 1e-5f, 1};
constexpr TFresnelMedia kMetalUnderAir{1, 0, 1, 0.121f, 3.5f, 0.999974f};

// One output's pair of tables, as a parameter change refills them: the real
// parts of the s and p coefficients at i x pi / 1023.
void FillTables(const TFresnelMedia& media, TCoefficient s, TCoefficient p, TCoefficientTable& sTable,
                TCoefficientTable& pTable)
{
  for (std::size_t i = 0; i < kTableSize; ++i)
  {
    const TComplex angle{static_cast<real32>(static_cast<real64>(i) * std::numbers::pi / 1023), 0};
    sTable[i] = RealPart(s(media, angle));
    pTable[i] = RealPart(p(media, angle));
  }
}

void BM_CoefficientTables(benchmark::State& state, const TFresnelMedia& media, TCoefficient s, TCoefficient p)
{
  TCoefficientTable sTable{};
  TCoefficientTable pTable{};
  for (auto _ : state)
  {
    FillTables(media, s, p, sTable, pTable);
    benchmark::DoNotOptimize(sTable.data());
    benchmark::DoNotOptimize(pTable.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64>(2 * kTableSize));
}
}  // namespace

BENCHMARK_CAPTURE(BM_CoefficientTables, GlassReflectance, kGlassUnderAir, &ReflectanceS, &ReflectanceP);
BENCHMARK_CAPTURE(BM_CoefficientTables, GlassTransmittance, kGlassUnderAir, &TransmittanceS, &TransmittanceP);
BENCHMARK_CAPTURE(BM_CoefficientTables, MetalReflectance, kMetalUnderAir, &ReflectanceS, &ReflectanceP);
BENCHMARK_CAPTURE(BM_CoefficientTables, MetalTransmittance, kMetalUnderAir, &TransmittanceS, &TransmittanceP);
