#include <benchmark/benchmark.h>

#include "fresnel/ColorConversions.h"
#include "fresnel/GamutBoundarySearch.h"
#include "fresnel/Illuminant.h"
#include "fresnel/SpectralColor.h"

namespace {

constexpr TIlluminant kD65{6500.0f, false};

// One search for the colour of the default wavelength, 589.3 nm, as a change
// of the wavelength in the editor runs it: depth 7, towards the grey at 0.9
// of its lightness. It crosses the face red = 1, the fifth tried.
void GamutSearchOfTheDefaultWavelength(benchmark::State& state)
{
  const TColorSystem illuminant = IlluminantWhitePoint(TColorSystem::kSRGB, kD65);
  const TColorXYZ colour =
      BradfordAdapt(illuminant, TColorSystem::kSRGB, XYZToxyY(MonochromaticXYZ(589.3f, kD65)));
  for (auto _ : state) {
    TColorSearchState search;
    benchmark::DoNotOptimize(FindGamutBoundary(search, TColorSystem::kSRGB, colour, 0.9f, 0, 0, 7));
  }
}

// A search that finds nothing: a colour and a target inside the cube, so
// every face is searched to the end.
void GamutSearchWithoutCrossing(benchmark::State& state)
{
  const TColorXYZ colour = RGBToXYZ(TColorSystem::kSRGB, TColorSystem::kSRGB, {0.5f, 0.4f, 0.3f});
  for (auto _ : state) {
    TColorSearchState search;
    benchmark::DoNotOptimize(FindGamutBoundary(search, TColorSystem::kSRGB, colour, 0.9f, 0, 0, 7));
  }
}

// The whole colour of the wavelength, its search included.
void SpectralColorOfTheDefaultWavelength(benchmark::State& state)
{
  const TColorSystem illuminant = IlluminantWhitePoint(TColorSystem::kSRGB, kD65);
  for (auto _ : state) {
    TColorSearchState search;
    search.fWhiteX = illuminant.fWhite.x;
    search.fWhiteY = illuminant.fWhite.y;
    benchmark::DoNotOptimize(SpectralColor(search, illuminant, TColorSystem::kSRGB, 589.3f, kD65, 0.9f, 7));
  }
}

} // namespace

BENCHMARK(GamutSearchOfTheDefaultWavelength);
BENCHMARK(GamutSearchWithoutCrossing);
BENCHMARK(SpectralColorOfTheDefaultWavelength);
