#pragma once

#include <iosfwd>

#include <nlohmann/json.hpp>

#include "host/classes/ParameterDescription.h"
#include "host/rendering/ModuleSession.h"
#include "host/commands/ShaderCatalogue.h"

// What --describe prints, as plain text in aligned columns: the classes one
// a line, or one class whole. Module work: the defaults and the kinds
// offered are the module's.

// Each class with the output kinds it offers and its sets.
void PrintClassList(std::ostream& out, const ModuleSession& session);

// The class's kinds and sets, then its parameters as below.
void PrintClassDescription(std::ostream& out, const ModuleSession& session, const ShaderDescription& shader);

// Each field with its label, type, unit, range, default (of `defaults`, as
// a tree's "parameters" give them) and help, the codes it takes below it,
// and a group's fields or an array's groups below those, indented; then
// each child slot with its label, how many, the kinds the class reads from
// it and its help. A field without a label shows its name.
void PrintParameters(std::ostream& out, const ClassParameters& parameters, const nlohmann::json& defaults);
