#pragma once

#include <nlohmann/json.hpp>

#include "host/parameters/ParameterDescription.h"

// Every field of `block` but its child slots, as a tree file's "parameters"
// give them: the reader reads it back to the same bytes. Child slots are
// left out: a block holds only a reference to its children, not what they are.
nlohmann::json ParametersOfBlock(const ClassParameters& parameters, const void* block);
