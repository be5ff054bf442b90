/*
 * Casts every camera ray of a swatch once and keeps each hit in one flat vector, ordered by row,
 * then column, then sample. The constructor shares bands of rows among threads, each writing only
 * its own slice of the vector. Hit later rebuilds a shading context from a kept record for any
 * thread that reads the table.
 */
#include "host/swatch/ShadingTable.h"

#include <algorithm>

#include "host/swatch/ForEachOnThreads.h"

namespace {

// Rows a thread casts at a time.
constexpr int kRowsAtATime = 8;

// What a hit leaves of a shading context as a new record has it.
const ShadingIn kNewRecord{};

} // namespace

ShadingTable::ShadingTable(const SwatchRays& rays) : fRays(rays), fHits(SamplesOf(rays, rays.size))
{
  const std::vector<PixelOffset> offsets = SampleOffsets(rays.samples);
  // Bands round up: a 20-row swatch gives 3 bands, the last holding rows 16 to 19.
  ForEachOnThreads((rays.size + kRowsAtATime - 1) / kRowsAtATime, [&](int band) {
    // Each band casts in a scene of its own rather than one shared among threads.
    SwatchScene scene(fRays.subject);
    const int last = std::min((band + 1) * kRowsAtATime, fRays.size);
    // The band's slice starts after all samples of the rows before it, so bands never write the
    // same records.
    auto kept = fHits.begin() + static_cast<std::ptrdiff_t>(SamplesOf(fRays, band * kRowsAtATime));
    for (int y = band * kRowsAtATime; y < last; ++y)
      for (int x = 0; x < fRays.size; ++x)
        for (const PixelOffset& offset : offsets)
          *kept++ = Kept(scene.HitAt(x, y, fRays.size, offset));
  });
}

bool ShadingTable::Hit(int x, int y, std::size_t sample, SurfaceHit& hit) const
{
  // Row, then column, then sample: at size 256 with 4 samples, sample 1 of pixel (3, 2) is 2 × 256
  // × 4 + 3 × 4 + 1 = 2061.
  const KeptHit& kept =
    fHits[SamplesOf(fRays, y) + static_cast<std::size_t>(x) * static_cast<std::size_t>(fRays.samples) + sample];
  if (!kept.met)
    return false;
  hit.surface = kept.surface;
  ShadingIn& shadingIn = hit.shadingIn;
  // Resetting first keeps fields left by an earlier hit in `hit` out of this one; only the kept
  // fields differ from a new record.
  shadingIn = kNewRecord;
  shadingIn.fGlobalPoint = kept.globalPoint;
  shadingIn.fGlobalNormal = kept.globalNormal;
  shadingIn.fLocalPoint = kept.localPoint;
  shadingIn.fLocalNormal = kept.localNormal;
  shadingIn.fUV = kept.uv;
  shadingIn.fIsoU = kept.isoU;
  shadingIn.fIsoV = kept.isoV;
  return true;
}

std::size_t ShadingTable::BytesOf(const SwatchRays& rays)
{
  return SamplesOf(rays, rays.size) * sizeof(KeptHit);
}

std::size_t ShadingTable::SamplesOf(const SwatchRays& rays, int rows)
{
  return static_cast<std::size_t>(rows) * static_cast<std::size_t>(rays.size) *
         static_cast<std::size_t>(rays.samples);
}

ShadingTable::KeptHit ShadingTable::Kept(const std::optional<SurfaceHit>& hit)
{
  // A miss is kept as a default record whose met is false.
  if (!hit)
    return {};
  const ShadingIn& shadingIn = hit->shadingIn;
  return {shadingIn.fGlobalPoint, shadingIn.fGlobalNormal, shadingIn.fLocalPoint, shadingIn.fLocalNormal, shadingIn.fUV,
          shadingIn.fIsoU,        shadingIn.fIsoV,         hit->surface,          true};
}
