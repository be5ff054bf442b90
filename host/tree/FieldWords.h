#pragma once

#include <string>
#include <string_view>

#include "host/classes/ParameterDescription.h"

// The words a person reads about a field.

// What a field holds, as the class listing and --describe name it: "real32",
// "code", "color", "child", "group".
std::string_view FieldTypeName(FieldType type);

// The field's label, help or unit (`word`): its own, or for an array with
// none, its element's.
const std::string& FieldWord(const FieldDescription& field, std::string FieldDescription::*word);

// The element an array's elements are, through arrays of arrays; the field
// itself when it is no array. It holds an array's range, codes, capacity
// and the kinds read from a row of child slots.
const FieldDescription& InnermostElement(const FieldDescription& field);
