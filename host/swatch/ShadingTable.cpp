#include "host/swatch/ShadingTable.h"

#include <algorithm>

#include "host/swatch/ForEachOnThreads.h"

namespace {

// Rows a thread casts at a time.
constexpr int kRowsAtATime = 8;

} // namespace

ShadingTable::ShadingTable(const SwatchRays& rays) : fRays(rays), fHits(HitsOf(rays, rays.size))
{
  const std::vector<PixelOffset> offsets = SampleOffsets(rays.samples);
  ForEachOnThreads((rays.size + kRowsAtATime - 1) / kRowsAtATime, [&](int band) {
    SwatchScene scene(fRays.subject);
    for (int y = band * kRowsAtATime; y < std::min((band + 1) * kRowsAtATime, fRays.size); ++y)
      for (int x = 0; x < fRays.size; ++x)
        CastPixel(scene, fRays, offsets, x, y, std::span(fHits).subspan(PixelIndex(x, y), offsets.size()));
  });
}

std::span<const std::optional<SurfaceHit>> ShadingTable::Pixel(int x, int y) const
{
  return std::span(fHits).subspan(PixelIndex(x, y), static_cast<std::size_t>(fRays.samples));
}

std::size_t ShadingTable::PixelIndex(int x, int y) const
{
  return HitsOf(fRays, y) + static_cast<std::size_t>(x) * static_cast<std::size_t>(fRays.samples);
}

std::size_t ShadingTable::BytesOf(const SwatchRays& rays)
{
  return HitsOf(rays, rays.size) * sizeof(std::optional<SurfaceHit>);
}

std::size_t ShadingTable::HitsOf(const SwatchRays& rays, int rows)
{
  return static_cast<std::size_t>(rows) * static_cast<std::size_t>(rays.size) *
         static_cast<std::size_t>(rays.samples);
}

void ShadingTable::CastPixel(SwatchScene& scene, const SwatchRays& rays, std::span<const PixelOffset> offsets, int x,
                             int y, std::span<std::optional<SurfaceHit>> hits)
{
  for (std::size_t sample = 0; sample < offsets.size(); ++sample)
    hits[sample] = scene.HitAt(x, y, rays.size, offsets[sample]);
}
