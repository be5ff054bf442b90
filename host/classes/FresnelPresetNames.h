#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "host/classes/ParameterDescription.h"
#include "platform/kit/MCTypes.h"

// The words the host shows for the Fresnel shader's presets. The module
// holds the material rows and the temperatures they stand for; what they
// are called is the host's.

// A row of the material table taken for a well-known material, and that
// material's constants near the sodium line (589 nm) as a reference gives
// them.
struct PublishedMaterial
{
  int32 row = 0;
  std::string_view name;
  double index = 0;
  double extinction = 0;
};

// The rows taken for a well-known material, in row order.
std::span<const PublishedMaterial> PublishedMaterials();

// The rows of a material popup: each of the 31 by the material it sets,
// named where it is a well-known one and always with its values
// ("water — n 1.33283, k 0.00001"), then the row that stands for none.
std::vector<NumberChoice> MaterialPresetRows();

// The temperature presets by the kelvin each gives ("6500 K"), then the one
// that keeps a temperature entered.
std::vector<NumberChoice> TemperaturePresetChoices();
