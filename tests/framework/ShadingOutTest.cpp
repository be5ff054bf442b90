/*
 * Tests ShadingOut's defaults, SetDefaults, Clear, += and *=. The real32 fields are read and
 * written at byte offsets, so every added field is checked without naming each one.
 * AddedRealOffsets lists those offsets and NumberedRecord gives each a distinct value; the sum and
 * scale tests then compare offset by offset. The integer counts and the 8-bit level are checked by
 * worked numbers, and fScalar5, fFullArea, fFlagA, fModeA and fLocal must come through from the
 * left-hand record unchanged.
 */
#include "framework/ShadingOut.h"

#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/HostDebugUtilities.h"
#include "platform/kit/HostUtilityReferences.h"
#include "tests/platform/KitPrinters.h"

namespace {

constexpr uint32 kAverage = 0x61767267; // "avrg"

// Every real32 field that is added and scaled, by its offset in the record:
// all of them except fScalar5 at 68.
std::vector<std::size_t> AddedRealOffsets()
{
  std::vector<std::size_t> offsets;
  // Appends `count` consecutive 4-byte offsets from `first`: run(72, 9) gives 72, 76 … 104.
  const auto run = [&offsets](std::size_t first, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
      offsets.push_back(first + 4 * i);
  };
  run(0, 17);  // fColor, fColor2, fScalar1 to fScalar4, fColor3, fVector
  run(72, 9);  // fColorA1 to fColorA3
  run(112, 2); // fScalarA1, fScalarA2
  run(124, 2); // fScalarA3, fScalarA4
  run(136, 3); // fColorB
  run(152, 1); // fScalarB1
  run(164, 2); // fScalarB2, fScalarB3
  run(172, 9); // fColorC1, fColorC2, fScalarC1 to fScalarC3
  run(212, 3); // fColor4
  run(228, 3); // fShadingNormal
  return offsets;
}

real32 RealAt(const ShadingOut& out, std::size_t offset)
{
  real32 value = 0;
  // Copies the bytes rather than reading through a cast pointer to a float at an arbitrary offset.
  std::memcpy(&value, reinterpret_cast<const uint8*>(&out) + offset, sizeof value);
  return value;
}

void SetRealAt(ShadingOut& out, std::size_t offset, real32 value)
{
  std::memcpy(reinterpret_cast<uint8*>(&out) + offset, &value, sizeof value);
}

// A record whose every field holds its own value, all of them exact in sums
// and halves, built from `base`.
ShadingOut NumberedRecord(int32 base)
{
  // Starts from a default record, so fields not set below keep their defaults.
  ShadingOut out;
  const std::vector<std::size_t> offsets = AddedRealOffsets();
  for (std::size_t i = 0; i < offsets.size(); ++i)
    SetRealAt(out, offsets[i], static_cast<real32>(base) + static_cast<real32>(i));
  out.fScalar5 = static_cast<real32>(base) + 99;
  // With base 1 these are 11, -6 and 4, the figures the sum and scale tests work from.
  out.fPartA.fCountA = base + 10;
  out.fPartB.fCountB = base - 7;
  out.fPartB.fCountB2 = base + 3;
  out.fPartB.fLevelB = 200;
  out.fPartA.fFlagA = 5;
  out.fPartA.fModeA = MakeFourCC("xxxx");
  out.fFullArea = true;
  return out;
}

// Checks the fields that += and *= keep from the left-hand record.
void ExpectCarriedFieldsOf(const ShadingOut& result, const ShadingOut& original)
{
  EXPECT_EQ(result.fScalar5, original.fScalar5);
  EXPECT_EQ(result.fFullArea, original.fFullArea);
  EXPECT_EQ(result.fPartA.fFlagA, original.fPartA.fFlagA);
  EXPECT_EQ(result.fPartA.fModeA, original.fPartA.fModeA);
  EXPECT_EQ(result.fPartC.fLocal, original.fPartC.fLocal);
}

} // namespace

TEST(ShadingOut, NewRecordHoldsTheDefaults)
{
  const ShadingOut out;
  EXPECT_EQ(out.fColor, (TMCColorRGBA{0, 0, 0, 1}));
  EXPECT_EQ(out.fScalar1, 0.5f);
  EXPECT_EQ(out.fScalar2, 1.0f);
  EXPECT_EQ(out.fScalar3, 1.0f);
  EXPECT_EQ(out.fPartA.fCountA, 4);
  EXPECT_EQ(out.fPartB.fCountB, 2);
  EXPECT_EQ(out.fPartA.fScalarA1, 0.85f);
  EXPECT_EQ(out.fPartB.fScalarB1, 0.85f);
  EXPECT_EQ(out.fPartA.fScalarA3, 1.0f);
  EXPECT_EQ(out.fPartB.fScalarB2, 1.0f);
  EXPECT_EQ(out.fPartC.fScalarC3, 1.0f);
  EXPECT_EQ(out.fPartA.fModeA, kAverage);
  EXPECT_EQ(out.fScalar5, 0.0f);
  EXPECT_FALSE(out.fFullArea);
  EXPECT_FALSE(out.fPartC.fLocal);
  EXPECT_EQ(out.fShadingNormal, TVector3::kZero);
}

TEST(ShadingOut, SetDefaultsMakesAnyRecordANewOne)
{
  ShadingOut out = NumberedRecord(1);
  out.fPartC.fLocal = true;
  out.SetDefaults();
  EXPECT_EQ(out, ShadingOut());
}

TEST(ShadingOut, ClearZeroesEveryFieldAlphaIncludedButKeepsTheModeAverage)
{
  ShadingOut out = NumberedRecord(1);
  out.fPartC.fLocal = true;
  out.Clear();

  ShadingOut zero;
  // An all-zero image with only the mode put back is what Clear must produce; alpha is zero too.
  std::memset(static_cast<void*>(&zero), 0, sizeof zero);
  zero.fPartA.fModeA = kAverage;
  EXPECT_EQ(out, zero);
  EXPECT_EQ(out.fColor.A, 0.0f);
}

// Two defaults added: alpha 1 + 1 = 2, CountA 4 + 4 = 8, CountB 2 + 2 = 4, fScalar1 0.5 + 0.5 = 1.
// fScalar5 and fFullArea stay as `out` had them.
TEST(ShadingOut, AddingTwoNewRecords)
{
  ShadingOut out;
  out.fScalar5 = 3;
  out.fFullArea = true;
  out += ShadingOut();
  EXPECT_EQ(out.fColor, (TMCColorRGBA{0, 0, 0, 2}));
  EXPECT_EQ(out.fPartA.fCountA, 8);
  EXPECT_EQ(out.fPartB.fCountB, 4);
  EXPECT_EQ(out.fScalar1, 1.0f);
  EXPECT_EQ(out.fScalar5, 3.0f);
  EXPECT_TRUE(out.fFullArea);
}

TEST(ShadingOut, AddingAddsEveryFieldButTheCarriedOnes)
{
  const ShadingOut a = NumberedRecord(1);
  ShadingOut b = NumberedRecord(1000);
  // b's carried fields differ from a's, so the result shows whose are kept.
  b.fPartA.fFlagA = 9;
  b.fPartA.fModeA = kAverage;
  b.fFullArea = false;

  ShadingOut sum = a;
  sum += b;
  for (const std::size_t offset : AddedRealOffsets())
    EXPECT_EQ(RealAt(sum, offset), RealAt(a, offset) + RealAt(b, offset)) << "at offset " << offset;
  EXPECT_EQ(sum.fPartA.fCountA, 11 + 1010);
  EXPECT_EQ(sum.fPartB.fCountB, -6 + 993);
  EXPECT_EQ(sum.fPartB.fCountB2, 4 + 1003);
  ExpectCarriedFieldsOf(sum, a);
}

// 200 + 100 = 300 keeps only its low 8 bits: 300 − 256 = 44.
TEST(ShadingOut, LevelAddsAsAnEightBitInteger)
{
  ShadingOut out;
  ShadingOut other;
  out.fPartB.fLevelB = 200;
  other.fPartB.fLevelB = 100;
  out += other;
  EXPECT_EQ(out.fPartB.fLevelB, 44);
}

// A default record halved: CountA 4 → 2, CountB 2 → 1, fScalar1 0.5 → 0.25, alpha 1 → 0.5.
TEST(ShadingOut, ScalingANewRecordByHalf)
{
  ShadingOut out;
  out *= 0.5f;
  EXPECT_EQ(out.fPartA.fCountA, 2);
  EXPECT_EQ(out.fPartB.fCountB, 1);
  EXPECT_EQ(out.fScalar1, 0.25f);
  EXPECT_EQ(out.fColor.A, 0.5f);
}

TEST(ShadingOut, ScalingScalesEveryAddedField)
{
  const ShadingOut original = NumberedRecord(1);
  ShadingOut scaled = original;
  scaled *= 0.5f;
  for (const std::size_t offset : AddedRealOffsets())
    EXPECT_EQ(RealAt(scaled, offset), RealAt(original, offset) * 0.5f) << "at offset " << offset;
  EXPECT_EQ(scaled.fPartA.fCountA, 5);  // 11 × 0.5
  EXPECT_EQ(scaled.fPartB.fCountB, -3); // −6 × 0.5, toward zero
  EXPECT_EQ(scaled.fPartB.fCountB2, 2); // 4 × 0.5
  EXPECT_EQ(scaled.fPartB.fLevelB, 100);
  ExpectCarriedFieldsOf(scaled, original);
}

// The count times the factor is truncated toward zero: 3 × -0.9 = -2.7 gives -2, and 7 × 0.999 =
// 6.993 gives 6. The last case pins what a product beyond int32 range comes out as.
TEST(ShadingOut, ScaledIntegersAreTruncatedTowardZero)
{
  struct Case
  {
    int32 count;
    real32 factor;
    int32 expected;
  };
  const Case cases[] = {
    {5, 0.5f, 2},   {-5, 0.5f, -2}, {3, -0.9f, -2}, {7, 0.999f, 6},
    {4, 0.0f, 0},   {-1, 0.3f, 0},  {std::numeric_limits<int32>::max(), 2.0f, std::numeric_limits<int32>::min()},
  };
  for (const Case& c : cases)
  {
    ShadingOut out;
    out.fPartA.fCountA = c.count;
    out *= c.factor;
    EXPECT_EQ(out.fPartA.fCountA, c.expected) << c.count << " × " << c.factor;
  }
}

// 255 × 0.5 = 127.5 truncates to 127; then 127 × 3 = 381 keeps its low byte, 125.
TEST(ShadingOut, ScaledLevelKeepsItsLowByte)
{
  ShadingOut out;
  out.fPartB.fLevelB = 255;
  out *= 0.5f;
  EXPECT_EQ(out.fPartB.fLevelB, 127);
  out *= 3.0f;
  EXPECT_EQ(out.fPartB.fLevelB, 381 - 256);
}

class ShadingOutAssertionTest : public ::testing::Test
{
protected:
  // Installs this fixture's debug utilities as the global for the test and removes them
  // afterwards, so no later test reports into a destroyed object.
  void SetUp() override { gDebugUtilities = &fDebugUtilities; }
  void TearDown() override { gDebugUtilities = nullptr; }

  HostDebugUtilities fDebugUtilities;
};

// A locality mismatch files exactly one report, yet every field is still added and fLocal stays
// the left record's false.
TEST_F(ShadingOutAssertionTest, AddingARecordOfTheOtherLocalityIsReportedOnceAndStillAdds)
{
  const ShadingOut a = NumberedRecord(1);
  ShadingOut b = NumberedRecord(1000);
  b.fPartC.fLocal = true;

  ShadingOut sum = a;
  sum += b;
  EXPECT_EQ(fDebugUtilities.Reports(),
            (std::vector<AssertionReport>{{"ShaderTypes", 843, "fLocal == param.fLocal"}}));
  for (const std::size_t offset : AddedRealOffsets())
    EXPECT_EQ(RealAt(sum, offset), RealAt(a, offset) + RealAt(b, offset)) << "at offset " << offset;
  EXPECT_FALSE(sum.fPartC.fLocal);
}

TEST_F(ShadingOutAssertionTest, AddingARecordOfTheSameLocalityReportsNothing)
{
  ShadingOut out;
  out.fPartC.fLocal = true;
  ShadingOut other;
  other.fPartC.fLocal = true;
  out += other;
  EXPECT_TRUE(fDebugUtilities.Reports().empty());
}
