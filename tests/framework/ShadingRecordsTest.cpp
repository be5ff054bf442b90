/*
 * Checks byte for byte what each record's constructor writes. BytesOfNewRecord is compared with a
 * RecordBytes image built by PutAt at fixed offsets, so a moved field or a changed default shows
 * up as a byte difference. TRayHit's image starts with a new ShadingIn's image. The last test
 * writes a callback into offset 488 as raw bytes and checks that fCompletion reads and calls it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "framework/ShadingIn.h"
#include "framework/ShadingNeeds.h"
#include "framework/TLightInfo.h"
#include "framework/TRay.h"
#include "framework/TRayCastRequest.h"
#include "framework/TRayHit.h"
#include "tests/framework/RecordBytes.h"

namespace {

// A new ShadingIn as the host sees it: zero but for the four directions'
// x of 1.0 and the request mask.
RecordBytes<ShadingIn> NewShadingInBytes()
{
  // Zero-initialised, so only the non-zero bytes need putting.
  RecordBytes<ShadingIn> bytes{};
  // The x component of each of the four directions.
  for (const std::size_t directionAt : {12u, 36u, 224u, 236u})
    PutAt(bytes, directionAt, 1.0f);
  PutAt(bytes, 200, uint32{0xFFFFF});
  return bytes;
}

void PutIdentityTransformAt(RecordBytes<TRayHit>& bytes, std::size_t offset)
{
  // Puts 1.0 at 0, 16 and 32 bytes past `offset`; the other bytes stay zero.
  for (const std::size_t diagonal : {0u, 16u, 32u})
    PutAt(bytes, offset + diagonal, 1.0f);
}

} // namespace

TEST(ShadingIn, NewRecordHasBothNormalsAlongXAndNothingElseSet)
{
  const ShadingIn in;
  EXPECT_EQ(in.fGlobalNormal, (TVector3{1, 0, 0}));
  EXPECT_EQ(in.fLocalNormal, (TVector3{1, 0, 0}));
  EXPECT_EQ(in.fRequestMask, 0xFFFFFu);
  EXPECT_EQ(in.fResultMask, 0u);
  EXPECT_EQ(in.fInstance, nullptr);
  EXPECT_EQ(BytesOfNewRecord<ShadingIn>(), NewShadingInBytes());
}

TEST(ShadingNeeds, NewRecordNeedsNothingAndHoldsTheFullExtraMask)
{
  const RecordBytes<ShadingNeeds> expected{0x00, 0x00, 0xFF, 0xFF};
  EXPECT_EQ(BytesOfNewRecord<ShadingNeeds>(), expected);
}

TEST(TLightInfo, NewRecordIsAllZero)
{
  EXPECT_EQ(BytesOfNewRecord<TLightInfo>(), RecordBytes<TLightInfo>{});
}

TEST(TRay, NewRayHoldsItsOriginAndDirectionAndZeroElsewhere)
{
  RecordBytes<TRay> expected{};
  PutAt(expected, 0, TVector3{1, 2, 3});
  PutAt(expected, 12, TVector3{4, 5, 6});
  EXPECT_EQ(BytesOfNewRecord<TRay>(TVector3{1, 2, 3}, TVector3{4, 5, 6}), expected);
}

TEST(TRayCastRequest, NewRequestLooksFromZeroToTheReal32NearestTo1e30)
{
  TRay ray({0, 0, 0}, {0, 0, 1});
  TRayHit hit(7);
  RecordBytes<TRayCastRequest> expected{};
  PutAt(expected, 0, 0.0f);
  // 1e30 is not exact in real32, so the cast gives the nearest float, which is what the
  // constructor stores.
  PutAt(expected, 4, static_cast<real32>(1e30));
  // The request holds the addresses of the given ray and hit.
  PutAt(expected, 8, &ray);
  PutAt(expected, 16, &hit);
  for (const std::size_t indexAt : {24u, 28u, 32u})
    PutAt(expected, indexAt, int32{-1});
  EXPECT_EQ(BytesOfNewRecord<TRayCastRequest>(hit, ray), expected);
}

TEST(TRayHit, NewRecordHoldsItsTagIdentityTransformsAndTwoSetFlags)
{
  RecordBytes<TRayHit> expected{};
  const RecordBytes<ShadingIn> shadingIn = NewShadingInBytes();
  // A new TRayHit begins with the same bytes as a new ShadingIn.
  std::copy(shadingIn.begin(), shadingIn.end(), expected.begin());
  PutIdentityTransformAt(expected, 268);
  PutIdentityTransformAt(expected, 316);
  PutAt(expected, 424, uint32{0x12345678});
  PutAt(expected, 504, uint8{1});
  PutAt(expected, 505, uint8{1});
  EXPECT_EQ(BytesOfNewRecord<TRayHit>(uint32{0x12345678}), expected);
}

namespace {

TRayHit* gCompletedHit = nullptr;

void RememberCompletedHit(TRayHit& hit)
{
  gCompletedHit = &hit;
}

} // namespace

TEST(TRayHit, TheCompletionTheHostWritesAt488IsCalledWithTheRecord)
{
  TRayHit hit(0);
  EXPECT_EQ(hit.fCompletion, nullptr);
  const TRayHit::CompletionCallback written = RememberCompletedHit;
  // Writes the function pointer straight into the bytes, bypassing the member, then checks the
  // member sees it.
  std::memcpy(reinterpret_cast<uint8*>(&hit) + 488, &written, sizeof written);
  ASSERT_NE(hit.fCompletion, nullptr);
  hit.fCompletion(hit);
  EXPECT_EQ(gCompletedHit, &hit);
}
