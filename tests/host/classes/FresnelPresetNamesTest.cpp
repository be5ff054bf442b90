#include "host/classes/FresnelPresetNames.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fresnel/MaterialPresets.h"

namespace {

std::vector<std::string> Labels(const std::vector<NumberChoice>& choices)
{
  std::vector<std::string> labels;
  labels.reserve(choices.size());
  for (const NumberChoice& choice : choices)
    labels.push_back(choice.label);
  return labels;
}

std::vector<int32> Numbers(const std::vector<NumberChoice>& choices)
{
  std::vector<int32> numbers;
  numbers.reserve(choices.size());
  for (const NumberChoice& choice : choices)
    numbers.push_back(choice.number);
  return numbers;
}

TEST(FresnelPresetNames, ThirtyOneMaterialsEachByItsOwnLabelThenNone)
{
  const std::vector<NumberChoice> rows = MaterialPresetRows();
  ASSERT_EQ(rows.size(), 32U);
  for (int32 row = 0; row < 32; ++row)
    EXPECT_EQ(rows[static_cast<std::size_t>(row)].number, row);
  const std::vector<std::string> labels = Labels(rows);
  EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), 32U);
  // A well-known material by its name; every row by the values it sets, μ
  // where it is not 1 and the dispersion where two rows are the same medium.
  EXPECT_EQ(labels[0], "water — n 1.33283, k 0.00001");
  EXPECT_EQ(labels[1], "air — n 1.00027, k 0");
  EXPECT_EQ(labels[8], "gold — n 0.25, k 2.84");
  EXPECT_EQ(labels[5], "n 1.56, k 0.00001");
  EXPECT_EQ(labels[12], "n 2.93, k 2, μ 300");
  EXPECT_EQ(labels[29], "n 1.34, k 0.00001, dispersion 0.02");
  EXPECT_EQ(labels[30], "n 1.34, k 0.00001, dispersion 0.01");
  EXPECT_EQ(labels[31], "none");
}

// A name holds where the row's n and k lie near what its reference gives: a
// clear medium's index to 0.01. A metal's constants differ more between
// references, and change fast with the wavelength near copper's absorption
// edge at about 589 nm: its index to 0.2, its extinction to 15%.
TEST(FresnelPresetNames, EachNamedRowLiesNearItsMaterialsPublishedConstants)
{
  for (const PublishedMaterial& material : PublishedMaterials())
  {
    const TMaterial& row = kMaterialPresets.at(static_cast<std::size_t>(material.row));
    const bool metal = material.extinction > 0;
    EXPECT_NEAR(row.fIndex, material.index, metal ? 0.2 : 0.01) << material.name;
    EXPECT_NEAR(row.fExtinction, material.extinction, metal ? 0.15 * material.extinction : 0.001) << material.name;
  }
}

TEST(FresnelPresetNames, EachTemperaturePresetByItsKelvinThenTheEnteredOne)
{
  const std::vector<NumberChoice> choices = TemperaturePresetChoices();
  EXPECT_THAT(Numbers(choices), ::testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
  EXPECT_THAT(Labels(choices),
              ::testing::ElementsAre("3000 K", "3500 K", "4000 K", "4500 K", "5000 K", "5500 K", "6000 K", "6500 K",
                                     "7000 K", "7500 K", "8000 K", "8500 K", "9000 K", "9300 K",
                                     "the temperature entered"));
}

} // namespace
