#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "host/swatch/SwatchRays.h"
#include "host/swatch/SwatchScene.h"

// Where each camera ray of a swatch meets its scene, or none: for every
// sample of every pixel, row by row, the hit's shading context and surface.
// Cast once and read by every thread that renders the swatch, each taking
// the contexts into a scene of its own (SwatchScene::InstanceOf); kept for
// the next swatch of the subject at that size by ShadingTableCache.
class ShadingTable
{
public:
  // Casts every ray, the rows shared out among threads, each casting in a
  // scene of the subject of its own.
  explicit ShadingTable(const SwatchRays& rays);

  const SwatchRays& Rays() const { return fRays; }
  // The hits of pixel (x, y)'s samples, in the order SampleOffsets gives them.
  std::span<const std::optional<SurfaceHit>> Pixel(int x, int y) const;

  // The bytes a table of `rays` takes.
  static std::size_t BytesOf(const SwatchRays& rays);
  // The hits of `rows` rows of `rays`: how many a table holds of them.
  static std::size_t HitsOf(const SwatchRays& rays, int rows);
  // Casts the rays of pixel (x, y)'s samples, at `offsets` within it, in
  // `scene` into `hits`, one for each offset.
  static void CastPixel(SwatchScene& scene, const SwatchRays& rays, std::span<const PixelOffset> offsets, int x, int y,
                        std::span<std::optional<SurfaceHit>> hits);

private:
  // Where the hits of pixel (x, y) start.
  std::size_t PixelIndex(int x, int y) const;

  SwatchRays fRays;
  std::vector<std::optional<SurfaceHit>> fHits;
};
