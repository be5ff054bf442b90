/*
 * Keeps the table of every class's ClassParameters and looks up an entry by its class name.
 */
#include "host/classes/ParameterDescription.h"

#include <algorithm>

#include "host/classes/ClassDescriptions.h"

std::span<const ClassParameters> EveryClassParameters()
{
  // A function-local static builds the table once, on the first call, so the spans handed out
  // point into the same vector for the rest of the program.
  static const std::vector<ClassParameters> classes{
    WeaveParameters(),
    GrayParameters(),
    KeyParameters(),
    SuperMixerParameters(),
    SuperMixerTopParameters(),
    IridescentParameters(),
    LocationParameters(),
    FresnelParameters(),
    ProximityParameters(),
    TranslucentParameters(),
    LitParameters(),
    DripParameters(),
    MultiPassControlParameters(),
    MultiPassManagerParameters(),
    CoordinateShiftParameters(),
    SpokeParameters(),
    CurvatureParameters(),
    CornersParameters(),
    ShadowPassParameters()};
  return classes;
}

const ClassParameters* FindClassParameters(std::string_view className)
{
  const std::span<const ClassParameters> classes = EveryClassParameters();
  // Compares the name with each entry's className in table order. With no match the result is
  // nullptr; if a name appeared twice, the first entry would win.
  const auto found = std::ranges::find(classes, className, &ClassParameters::className);
  return found != classes.end() ? &*found : nullptr;
}
