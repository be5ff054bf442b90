/*
 * Checks that FirstMatchingPreset picks the first preset row within a hundredth of a medium's
 * values, with or without its dispersion, and that MaterialPreset gives pointers into
 * kMaterialPresets only for rows 0 to 30.
 */
#include "fresnel/MaterialPresets.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/CaseNames.h"

namespace {

using case_names::PrintTo;

struct MatchCase
{
  std::string name;
  TMaterial medium;
  bool withDispersion;
  // A row index, or kNoMaterialPreset when no row is close enough.
  int32 expected;
};

class FirstMatchingPresetTest : public ::testing::TestWithParam<MatchCase>
{
};

// With dispersion the whole material is compared; otherwise only index, extinction and
// permeability are. So row 28's values give row 14 without dispersion but row 28 with it.
int32 Match(const MatchCase& c)
{
  const TMaterial& m = c.medium;
  return c.withDispersion ? FirstMatchingPreset(m) : FirstMatchingPreset(m.fIndex, m.fExtinction, m.fPermeability);
}

TEST_P(FirstMatchingPresetTest, FindsTheFirstRowWithinAHundredth)
{
  EXPECT_EQ(Match(GetParam()), GetParam().expected);
}

// at() throws if a case names a row past the table, when the cases are built, instead of reading
// beyond it.
const TMaterial& Row(std::size_t row)
{
  return kMaterialPresets.at(row);
}

INSTANTIATE_TEST_SUITE_P(
  Media, FirstMatchingPresetTest,
  ::testing::Values(MatchCase{"AirIsRowOne", {1.00027f, 0, 1, 0}, false, 1},
                    MatchCase{"VacuumIsAirWithinAHundredth", {1.0f, 0, 1, 0}, false, 1},
                    MatchCase{"NoRowNearIndexThree", {3.0f, 0, 1, 0}, false, kNoMaterialPreset},
                    MatchCase{"DefaultGlassWithItsDispersion", {1.51673f, 1e-05f, 1, 0.017f}, true, 2},
                    // Rows 29 and 30 lie within a hundredth of row 0 in every value.
                    MatchCase{"Row29AsMediumOne", Row(29), false, 0},
                    MatchCase{"Row30AsMediumOne", Row(30), false, 0},
                    MatchCase{"Row29AsMediumTwo", Row(29), true, 0},
                    MatchCase{"Row30AsMediumTwo", Row(30), true, 0},
                    // Row 14 is within a hundredth of row 28 but for its dispersion.
                    MatchCase{"Row28AsMediumOne", Row(28), false, 14},
                    MatchCase{"Row28AsMediumTwo", Row(28), true, 28},
                    MatchCase{"DispersionBeyondAHundredth", {1.51673f, 1e-05f, 1, 0.0195f}, true, kNoMaterialPreset}),
  NamedAfterCase());

TEST(MaterialPreset, AnswersRowsZeroToThirtyOnly)
{
  EXPECT_EQ(MaterialPreset(0), &kMaterialPresets[0]);
  EXPECT_EQ(MaterialPreset(30), &kMaterialPresets[30]);
  // Covers a negative row, the two rows just past 30, and a large row.
  for (const int32 row : {-1, 31, 32, 1 << 30})
    EXPECT_EQ(MaterialPreset(row), nullptr) << row;
  EXPECT_EQ(MaterialPreset(2)->fDispersion, 0.0089f);
}

} // namespace
