#pragma once

#include <cstddef>

#include "host/classes/ParameterDescription.h"

// The real32 components a colour or vector field holds, one after another;
// 0 for a field of any other type.
inline std::size_t ComponentCount(FieldType type)
{
  switch (type)
  {
  case FieldType::Color:
    return 4;
  case FieldType::ColorRGB:
  case FieldType::Vector3:
    return 3;
  case FieldType::Vector2:
    return 2;
  default:
    return 0;
  }
}
