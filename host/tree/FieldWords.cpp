/*
 * Gives people the words for a field: the name of its type, and, through nested arrays, the
 * element that holds an array's words and limits. Both array helpers recurse on members.at(0), so
 * an array field without members throws std::out_of_range.
 */
#include "host/tree/FieldWords.h"

#include <stdexcept>

std::string_view FieldTypeName(FieldType type)
{
  switch (type)
  {
  case FieldType::Real32:
    return "real32";
  case FieldType::Int32:
    return "int32";
  case FieldType::UInt32:
    return "uint32";
  case FieldType::Bool:
    return "bool";
  case FieldType::FourCharCode:
    return "code";
  case FieldType::Color:
    return "color";
  case FieldType::ColorRGB:
    return "colorRGB";
  case FieldType::Vector2:
    return "vector2";
  case FieldType::Vector3:
    return "vector3";
  case FieldType::FixedString:
    return "string";
  case FieldType::Child:
    return "child";
  case FieldType::Array:
    return "array";
  case FieldType::Group:
    return "group";
  }
  // Reached only for a value outside the enumerators the switch names.
  throw std::logic_error("a field type without a name");
}

const std::string& FieldWord(const FieldDescription& field, std::string FieldDescription::*word)
{
  // An array with a word of its own keeps it even when its element has another, and an empty word
  // on a field that is no array comes back empty.
  if (!(field.*word).empty() || field.type != FieldType::Array)
    return field.*word;
  return FieldWord(field.members.at(0), word);
}

const FieldDescription& InnermostElement(const FieldDescription& field)
{
  return field.type == FieldType::Array ? InnermostElement(field.members.at(0)) : field;
}
