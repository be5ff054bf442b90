#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/classes/ParameterDescription.h"
#include "platform/kit/MCTypes.h"

// Every field of `block` but its child slots, as a tree file's "parameters"
// give them: the reader reads it back to the same bytes. Child slots are
// left out: a block holds only a reference to its children, not what they
// are. A code of other than printable ASCII, which the reader refuses, comes
// out as it is, and so does a text that is not UTF-8: dump the result with
// nlohmann::json::error_handler_t::replace.
// Derived fields come out too; the class computes them again anyway.
nlohmann::json ParametersOfBlock(const ClassParameters& parameters, const void* block);

// The shortest decimal that reads back as the same real32, so that 0.1f
// comes out as 0.1 and not as the double nearest to it.
nlohmann::json ShortestReal32(real32 value);

// A four-character code as its text, the top byte first, and back: the text
// must be four characters.
std::string FourCharCodeText(uint32 code);
uint32 FourCharCodeOf(std::string_view text);

// Whether a tree file may give the text as a code: four printable ASCII
// characters.
bool IsCodeText(std::string_view text);
