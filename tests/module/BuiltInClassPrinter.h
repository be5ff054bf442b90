#pragma once

#include <ostream>

#include "module/BuiltInClasses.h"

// A built-in class as a failure names it: by its number among them.
inline void PrintTo(BuiltInClass builtIn, std::ostream* out)
{
  *out << "built-in class " << static_cast<int>(builtIn);
}
