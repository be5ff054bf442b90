#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "host/classes/ParameterDescription.h"
#include "host/rendering/ModuleSession.h"
#include "platform/kit/MCTypes.h"

// What a class is as the host first shows it, asked of the module: module
// work, on the module's thread.

// The block as the host's editor first shows it, as a tree's "parameters"
// give it: the class created with nothing written, its parameters changed
// once, as on creation. A code a tree cannot give (Corners' grid size
// starts as 0) is left out, and so is a list's element of one (as null).
nlohmann::json DefaultsOf(const ModuleSession& session, const ClassParameters& parameters);

// The output kinds the class offers, made with its first set of the contact
// sheet; none for a class without one.
uint32 KindsOfferedBy(const ModuleSession& session, std::string_view className);
