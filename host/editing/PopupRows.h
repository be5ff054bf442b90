#pragma once

#include <nlohmann/json.hpp>

#include "host/classes/ParameterDescription.h"
#include "host/rendering/ModuleSession.h"

// The rows the popup part of `popup` offers, as the host lists them: each
// row's number and, where choosing it sets numbers of the block whatever
// they held before, those numbers, as the module sets them:
//   [{"row": 0, "sets": {"fIndex2": 1, ...}}, ..., {"row": 31}]
// The module says them: each row is chosen in two instances of the class
// whose numbers differ, and a number both come out with alike is one the
// row sets. Module work.
nlohmann::json PopupRows(const ModuleSession& session, const ClassParameters& parameters,
                         const FieldDescription& popup);
