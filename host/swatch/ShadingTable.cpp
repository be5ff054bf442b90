#include "host/swatch/ShadingTable.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

namespace {

// Rows a thread casts at a time.
constexpr int kRowsAtATime = 8;

} // namespace

ShadingTable::ShadingTable(const SwatchRays& rays) : fRays(rays), fHits(HitsOf(rays, rays.size))
{
  const std::vector<PixelOffset> offsets = SampleOffsets(rays.samples);
  tbb::parallel_for(tbb::blocked_range<int>(0, rays.size, kRowsAtATime), [&](const tbb::blocked_range<int>& rows) {
    SwatchScene scene(fRays.subject);
    for (int y = rows.begin(); y < rows.end(); ++y)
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
