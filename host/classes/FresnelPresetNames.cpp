#include "host/classes/FresnelPresetNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <sstream>
#include <string>

#include "fresnel/MaterialPresets.h"
#include "fresnel/TFresnelParameters.h"

namespace {

// Each row's material by what its n and k are, as published. A metal's
// constants differ between references by more than a clear medium's, and
// change fast with the wavelength near 589 nm.
constexpr std::array<PublishedMaterial, 11> kPublishedMaterials{{
  // n 1.3330 at 20 °C and 589 nm: CRC Handbook of Chemistry and Physics.
  {0, "water", 1.3330, 0},
  // Dry air at 15 °C and 101.325 kPa, n 1.000277 at 589 nm: Ciddor, Applied
  // Optics 35, 1566 (1996).
  {1, "air", 1.000277, 0},
  // Schott N-BK7, n 1.51680 at 587.6 nm: Schott optical glass data sheet.
  {2, "crown glass (BK7)", 1.51680, 0},
  // n 2.417 at 589 nm: CRC Handbook of Chemistry and Physics.
  {3, "diamond", 2.417, 0},
  // Schott SF6, n 1.80518 at 587.6 nm: Schott optical glass data sheet.
  {4, "dense flint glass (SF6)", 1.80518, 0},
  // n 1.585 at 589 nm: Sultanova, Kasarova and Nikolov, Acta Physica
  // Polonica A 116, 585 (2009).
  {6, "polycarbonate", 1.585, 0},
  // The three metals at about 2.10 eV (589 nm), between the 2.01 and 2.13 eV
  // rows of Johnson and Christy, Physical Review B 6, 4370 (1972).
  {7, "silver", 0.05, 3.92},
  {8, "gold", 0.27, 2.95},
  {10, "copper", 0.61, 2.81},
  // n 1.3611 at 20 °C and 589 nm: CRC Handbook of Chemistry and Physics.
  {14, "ethanol", 1.3611, 0},
  // The ordinary ray, n 1.5443 at 589 nm: CRC Handbook of Chemistry and
  // Physics.
  {15, "quartz", 1.5443, 0},
}};

// The module takes a medium within this of a row's permeability for the row.
constexpr double kPermeabilityTolerance = 0.01;

// A number as a label shows it: to five decimals, the zeros after the last
// digit left out.
std::string Shown(double number)
{
  std::ostringstream text;
  text << std::fixed << std::setprecision(5) << number;
  std::string shown = text.str();
  shown.erase(shown.find_last_not_of('0') + 1);
  if (shown.back() == '.')
    shown.pop_back();
  return shown;
}

bool SameMedium(const TMaterial& first, const TMaterial& second)
{
  return first.fIndex == second.fIndex && first.fExtinction == second.fExtinction &&
         first.fPermeability == second.fPermeability;
}

// What tells row `row` from the others: its n and k; its permeability where
// it is not about 1; its dispersion where another row is the same medium.
std::string RowValues(std::size_t row)
{
  const TMaterial& material = kMaterialPresets.at(row);
  std::string values = "n " + Shown(material.fIndex) + ", k " + Shown(material.fExtinction);
  if (std::fabs(material.fPermeability - 1.0) > kPermeabilityTolerance)
    values += ", μ " + Shown(material.fPermeability);
  const auto sameMedium = [&](const TMaterial& other) { return &other != &material && SameMedium(other, material); };
  if (std::ranges::any_of(kMaterialPresets, sameMedium))
    values += ", dispersion " + Shown(material.fDispersion);
  return values;
}

std::string RowLabel(std::size_t row)
{
  const auto named = std::ranges::find(kPublishedMaterials, static_cast<int32>(row), &PublishedMaterial::row);
  if (named == kPublishedMaterials.end())
    return RowValues(row);
  return std::string(named->name) + " — " + RowValues(row);
}

} // namespace

std::span<const PublishedMaterial> PublishedMaterials()
{
  return kPublishedMaterials;
}

std::vector<NumberChoice> MaterialPresetRows()
{
  std::vector<NumberChoice> rows;
  for (std::size_t row = 0; row < kMaterialPresetCount; ++row)
    rows.push_back({static_cast<int32>(row), RowLabel(row)});
  rows.push_back({kNoMaterialPreset, "none"});
  return rows;
}

std::vector<NumberChoice> TemperaturePresetChoices()
{
  std::vector<NumberChoice> choices;
  for (int32 preset = 1; preset < kEnteredTemperature; ++preset)
    choices.push_back({preset, Shown(kTemperaturePresets.at(static_cast<std::size_t>(preset))) + " K"});
  choices.push_back({kEnteredTemperature, "the temperature entered"});
  return choices;
}
