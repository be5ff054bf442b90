/*
 * Checks the four spectral tables D65Array, XBar, YBar and ZBar, and the SpectrumAt lookup over
 * them. A parameterized suite compares chosen samples with six-digit reference values. Further
 * tests check where each table peaks and that every sample is above zero. The SpectrumAt tests
 * cover the ends of the 380 to 825 range, linear interpolation between samples, and clamping
 * outside the range.
 */
#include "fresnel/SpectralTables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "fresnel/SpectralLookup.h"
#include "tests/CaseNames.h"

namespace {

// One reference sample: fTable names the table for printing and case names, fValues points at the
// table, fIndex picks the sample and fValue holds the six-digit reference.
struct TTellingSample
{
  const char* fTable;
  const TSpectralTable* fValues;
  std::size_t fIndex;
  real32 fValue;
};

// The samples are rounded to six significant digits from the published
// values; the reference values may differ from them by one unit in the sixth.
real64 OneUnitInTheSixthDigit(real64 value)
{
  // The exponent is the decade of value less five: for 1.15442, floor(log10) is 0 and the unit is
  // 1e-5; for 0.489846 it is -1 and the unit is 1e-6.
  return std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 5.0);
}

// Lets gtest print a failing case as table[index], for example XBar[251].
void PrintTo(const TTellingSample& sample, std::ostream* out)
{
  *out << sample.fTable << '[' << sample.fIndex << ']';
}

std::string CaseName(const TTellingSample& sample)
{
  // Gives names such as XBar_251; no table name and index pair repeats among the listed samples,
  // so each name is distinct.
  return std::string(sample.fTable) + '_' + std::to_string(sample.fIndex);
}

class TellingSamples : public testing::TestWithParam<TTellingSample>
{};

} // namespace

TEST_P(TellingSamples, MatchTheReferenceWithinOneUnitInTheSixthDigit)
{
  const TTellingSample& sample = GetParam();
  const real64 actual = (*sample.fValues)[sample.fIndex];
  // Beyond that, each side is rounded to real32.
  const real64 tolerance =
      OneUnitInTheSixthDigit(sample.fValue) + 2.0 * std::numeric_limits<real32>::epsilon() * std::fabs(actual);
  EXPECT_NEAR(actual, sample.fValue, tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TellingSamples,
    testing::Values(TTellingSample{"D65Array", &D65Array, 0, 0.489846f},
                    TTellingSample{"D65Array", &D65Array, 92, 1.15442f},
                    TTellingSample{"D65Array", &D65Array, 201, 0.999846f},
                    TTellingSample{"D65Array", &D65Array, 511, 0.577089f},
                    TTellingSample{"XBar", &XBar, 0, 0.0026899f},
                    TTellingSample{"XBar", &XBar, 251, 1.05631f},
                    TTellingSample{"XBar", &XBar, 511, 1.6377e-6f},
                    TTellingSample{"YBar", &YBar, 0, 0.0002f},
                    // The observer's own value at 555 nm is 1.0001.
                    TTellingSample{"YBar", &YBar, 201, 1.0001f},
                    TTellingSample{"YBar", &YBar, 511, 6.3564e-07f},
                    TTellingSample{"ZBar", &ZBar, 0, 0.01226f},
                    TTellingSample{"ZBar", &ZBar, 68, 1.61682f},
                    TTellingSample{"ZBar", &ZBar, 511, 1.5476e-10f}),
    NamedAfterCase());

TEST(SpectralTables, PeakWhereThePublishedSpectraPeak)
{
  const auto peak = [](const TSpectralTable& table) {
    // max_element returns the first of equal maxima, so a flat top reports its lowest index.
    return std::distance(table.begin(), std::max_element(table.begin(), table.end()));
  };
  // These indices are the same ones that hold the largest reference values in the parameterized
  // list above.
  EXPECT_EQ(peak(D65Array), 92);
  EXPECT_EQ(peak(XBar), 251);
  EXPECT_EQ(peak(YBar), 201);
  EXPECT_EQ(peak(ZBar), 68);
}

TEST(SpectralTables, HoldNoNegativeOrZeroSample)
{
  for (const TSpectralTable* table : {&D65Array, &XBar, &YBar, &ZBar})
    EXPECT_GT(*std::min_element(table->begin(), table->end()), 0.0f);
}

TEST(SpectrumAt, ReadsTheEndSamplesAtTheEndsOfTheRange)
{
  EXPECT_EQ(SpectrumAt(XBar, 380.0f), XBar[0]);
  // Index 511 is the last sample, so 825 is the top end of the range.
  EXPECT_EQ(SpectrumAt(XBar, 825.0f), XBar[511]);
}

TEST(SpectrumAt, InterpolatesLinearlyBetweenSamples)
{
  // Halfway between samples 100 and 101.
  const real32 wavelength = 380.0f + 445.0f * 100.5f / 511.0f;
  // Sample i sits at 380 + 445 * i / 511, so index 100.5 falls midway and linear interpolation
  // gives the mean of the two neighbours.
  EXPECT_NEAR(SpectrumAt(D65Array, wavelength), (D65Array[100] + D65Array[101]) / 2, 1e-6f);
}

TEST(SpectrumAt, ReadsTheNearestEndOutsideTheRange)
{
  // Inputs far outside the range, down to -1e30, must still give the end sample.
  for (const real32 below : {379.9f, 0.0f, -1e30f})
    EXPECT_EQ(SpectrumAt(ZBar, below), ZBar[0]) << below;
  for (const real32 above : {825.1f, 5000.0f, 1e30f})
    EXPECT_EQ(SpectrumAt(ZBar, above), ZBar[511]) << above;
}
