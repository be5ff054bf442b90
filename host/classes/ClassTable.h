#pragma once

#include <span>
#include <string_view>

#include "host/classes/ParameterDescription.h"

// Every class of the module, one entry each, in the order of the contact sheet.
std::span<const ClassParameters> EveryClassParameters();
// The class named `className` exactly, or null.
const ClassParameters* FindClassParameters(std::string_view className);
