/*
 * Checks that a shading table, cast once from a swatch's rays, answers for every pixel and sample
 * with the same surface and shading context that the scene computes directly. It also checks that
 * the table cache keeps the tables used last within a byte budget. The cache checks compare shared
 * pointers: the same pointer means the table was kept, and a different one means it was cast
 * again.
 */
#include "host/swatch/ShadingTable.h"

#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "host/swatch/ShadingTableCache.h"

namespace {

// The bytes of a shading context but its fInstance, which names an element
// of the scene that cast the ray.
bool SameShading(ShadingIn one, ShadingIn other)
{
  // Both records are copies, so clearing their instance pointers leaves the callers' records
  // alone; memcmp then compares every remaining byte, padding included.
  one.fInstance = other.fInstance = nullptr;
  return std::memcmp(&one, &other, sizeof(ShadingIn)) == 0;
}

TEST(ShadingTable, HoldsWhatTheScenesRaysMeetAtEverySample)
{
  constexpr int kSize = 24;
  for (const SwatchSubject subject : {SwatchSubject::BallOnFloor, SwatchSubject::Box, SwatchSubject::Torus})
  {
    const SwatchRays rays{subject, kSize, 4};
    const ShadingTable table(rays);
    SwatchScene scene(subject);
    const std::vector<PixelOffset> offsets = SampleOffsets(rays.samples);
    int hits = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        for (std::size_t sample = 0; sample < offsets.size(); ++sample)
        {
          const std::optional<SurfaceHit> expected = scene.HitAt(x, y, kSize, offsets[sample]);
          // What an evaluation left in the record before: the table writes it whole.
          SurfaceHit held;
          std::memset(static_cast<void*>(&held.shadingIn), 0xA5, sizeof(ShadingIn));
          ASSERT_EQ(table.Hit(x, y, sample, held), expected.has_value()) << x << ", " << y << ", sample " << sample;
          if (!expected)
            continue;
          ++hits;
          EXPECT_EQ(held.surface, expected->surface);
          EXPECT_TRUE(SameShading(held.shadingIn, expected->shadingIn)) << x << ", " << y << ", sample " << sample;
        }
    // Without at least one hit, a subject the camera missed entirely would pass the loop with
    // nothing checked.
    EXPECT_GT(hits, 0);
  }
}

TEST(ShadingTableCache, KeepsTheTablesUsedLastWithinItsBudget)
{
  const SwatchRays ball{SwatchSubject::BallOnFloor, 16};
  const SwatchRays box{SwatchSubject::Box, 16};
  const SwatchRays torus{SwatchSubject::Torus, 16};
  // Room for two tables of 16 pixels.
  ShadingTableCache cache(2 * ShadingTable::BytesOf(ball));
  const std::shared_ptr<const ShadingTable> first = cache.TableOf(ball);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Rays(), ball);
  EXPECT_EQ(cache.TableOf(ball), first) << "kept, not cast again";
  cache.TableOf(box);
  // Asking for the ball again makes it the table used last, so the torus next pushes out the box
  // instead.
  EXPECT_EQ(cache.TableOf(ball), first) << "the ball's, used last, stays";
  cache.TableOf(torus);
  EXPECT_EQ(cache.KeptCount(), 2u);
  EXPECT_EQ(cache.KeptBytes(), 2 * ShadingTable::BytesOf(ball));
  EXPECT_EQ(cache.TableOf(ball), first) << "the box's went";
  cache.TableOf(box);
  cache.TableOf(torus);
  // When the box is asked for again, the kept tables are the torus and the ball, with the ball
  // used last, so the box evicts the torus and the torus then evicts the ball.
  EXPECT_NE(cache.TableOf(ball), first) << "the ball's, used longest ago, went";
}

TEST(ShadingTableCache, KeepsNoTableLargerThanItsBudget)
{
  const SwatchRays rays{SwatchSubject::BallOnFloor, 16, 4};
  ShadingTableCache cache(ShadingTable::BytesOf(rays) - 1);
  EXPECT_EQ(cache.TableOf(rays), nullptr);
  EXPECT_EQ(cache.KeptBytes(), 0u);
  EXPECT_NE(cache.TableOf({SwatchSubject::BallOnFloor, 16, 1}), nullptr);
}

} // namespace
