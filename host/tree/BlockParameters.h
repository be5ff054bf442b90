#pragma once

#include <nlohmann/json.hpp>

#include "host/parameters/ParameterDescription.h"

// Every field of `block` but its child slots, as a tree file's "parameters"
// give them: the reader reads it back to the same bytes. Child slots are
// left out: a block holds only a reference to its children, not what they
// are. A code of other than printable ASCII, which the reader refuses, comes
// out as it is, and so does a text that is not UTF-8: dump the result with
// nlohmann::json::error_handler_t::replace.
// Derived fields come out too; the class computes them again anyway.
nlohmann::json ParametersOfBlock(const ClassParameters& parameters, const void* block);
