#pragma once

#include <cstddef>
#include <optional>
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
  // Writes the hit of sample `sample` (in the order SampleOffsets gives
  // them) of pixel (x, y) into `hit`, its fInstance none; answers false,
  // leaving `hit` as it was, where the ray meets nothing.
  bool Hit(int x, int y, std::size_t sample, SurfaceHit& hit) const;

  // The bytes a table of `rays` takes.
  static std::size_t BytesOf(const SwatchRays& rays);
  // The samples a table of `rays` holds in `rows` rows.
  static std::size_t SamplesOf(const SwatchRays& rays, int rows);

private:
  // A hit as the table keeps it, a third of its size: the fields of the
  // shading context a camera ray's hit sets; every other field is a new
  // record's.
  struct KeptHit
  {
    TVector3 globalPoint;
    TVector3 globalNormal;
    TVector3 localPoint;
    TVector3 localNormal;
    TVector2 uv;
    TVector3 isoU;
    TVector3 isoV;
    SwatchSurface surface = SwatchSurface::Subject;
    bool met = false;
  };

  static KeptHit Kept(const std::optional<SurfaceHit>& hit);

  SwatchRays fRays;
  std::vector<KeptHit> fHits;
};
