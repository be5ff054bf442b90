// The words the Fresnel shader's presets are shown in, held against what the
// module does when one is chosen.
#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "fresnel/TFresnelParameters.h"
#include "host/classes/ClassTable.h"
#include "host/core/LoadedModule.h"
#include "host/editing/EditorEvent.h"
#include "host/tree/BlockParameters.h"
#include "host/tree/TreeReader.h"
#include "host/tree/TreeShader.h"

namespace {

using nlohmann::json;

const FieldDescription& FresnelField(const std::string& name)
{
  const std::vector<FieldDescription>& fields = FindClassParameters("Fresnel")->fields;
  return *std::ranges::find(fields, name, &FieldDescription::name);
}

// The medium a material row's label shows.
struct ShownMedium
{
  double index = 0;
  double extinction = 0;
  std::optional<double> permeability;
};

std::optional<ShownMedium> MediumOf(const std::string& label)
{
  static const std::regex kValues("(^|— )n ([0-9.]+), k ([0-9.]+)(, μ ([0-9.]+))?");
  std::smatch match;
  if (!std::regex_search(label, match, kValues))
    return std::nullopt;
  ShownMedium medium{std::stod(match[2]), std::stod(match[3]), std::nullopt};
  if (match[5].matched)
    medium.permeability = std::stod(match[5]);
  return medium;
}

class PresetLabels : public ::testing::Test
{
protected:
  PresetLabels() : session(LoadedModule::BuiltModulePath()) {}

  SwatchTree Fresnel(const std::string& parameters) const
  {
    return ReadTree(R"({"shader": {"class": "Fresnel", "parameters": )" + parameters + "}}", "labels.json");
  }

  // The block of a Fresnel made with `parameters`, no event sent.
  json Made(const std::string& parameters) const
  {
    const SwatchTree tree = Fresnel(parameters);
    const TreeShader shader(session, tree.shader);
    return ParametersOfBlock(*tree.shader.parameters, shader.Shader().Exchanger().GetExtensionDataBuffer());
  }

  ModuleSession session;
};

// A label shows five decimals: the value the module sets lies within half the last.
constexpr double kShownDecimals = 5e-6;

TEST_F(PresetLabels, EachMaterialRowShowsTheMediumTheModuleSetsWhenItIsChosen)
{
  const std::vector<NumberChoice>& rows = FresnelField("fPreset2").choices;
  ASSERT_EQ(rows.size(), 32U);
  EXPECT_EQ(FresnelField("fPreset1").choices.size(), rows.size());
  for (int32 row = 0; row < kLastPopupRow; ++row)
  {
    const NumberChoice& choice = rows.at(static_cast<std::size_t>(row));
    ASSERT_EQ(choice.number, row);
    EXPECT_EQ(FresnelField("fPreset1").choices.at(static_cast<std::size_t>(row)).label, choice.label);
    const std::optional<ShownMedium> shown = MediumOf(choice.label);
    ASSERT_TRUE(shown) << choice.label;
    // From an index no row has, so that the row chosen sets the whole medium.
    const json set =
      SendEditorEvent(session, Fresnel(R"({"fIndex2": 3.5})").shader, {"PRS2", row})["parameters"];
    EXPECT_NEAR(set["fIndex2"].get<double>(), shown->index, kShownDecimals) << choice.label;
    EXPECT_NEAR(set["fExtinction2"].get<double>(), shown->extinction, kShownDecimals) << choice.label;
    EXPECT_NEAR(set["fPermeability2"].get<double>(), shown->permeability.value_or(1), 0.01) << choice.label;
  }
}

// The module takes each preset's white and finds its temperature, which is
// not the preset's kelvin: within 10% of it, rising as it rises.
TEST_F(PresetLabels, EachTemperaturePresetGivesAboutTheKelvinItIsShownWith)
{
  double previous = 0;
  for (const NumberChoice& choice : FresnelField("fTemperaturePreset").choices)
  {
    if (choice.number == kEnteredTemperature)
      continue;
    const double shown = std::stod(choice.label);
    const double found = Made(R"({"fTemperaturePreset": )" + std::to_string(choice.number) + "}")["fTemperature"];
    EXPECT_NEAR(found, shown, 0.1 * shown) << choice.label;
    EXPECT_GT(found, previous) << choice.label;
    previous = found;
  }
}

} // namespace
