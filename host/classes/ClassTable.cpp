/*
 * Builds the module's class table once and looks classes up in it by name. EveryClassParameters
 * calls each class's description function on first use and keeps the results. FindClassParameters
 * searches those kept entries.
 */
#include "host/classes/ClassTable.h"

#include <algorithm>
#include <vector>

// Each class's entry, made in a file of its own, <Class>Parameters.cpp.
ClassParameters WeaveParameters();
ClassParameters GrayParameters();
ClassParameters KeyParameters();
ClassParameters SuperMixerParameters();
ClassParameters SuperMixerTopParameters();
ClassParameters IridescentParameters();
ClassParameters LocationParameters();
ClassParameters FresnelParameters();
ClassParameters ProximityParameters();
ClassParameters TranslucentParameters();
ClassParameters LitParameters();
ClassParameters DripParameters();
ClassParameters MultiPassControlParameters();
ClassParameters MultiPassManagerParameters();
ClassParameters CoordinateShiftParameters();
ClassParameters SpokeParameters();
ClassParameters CurvatureParameters();
ClassParameters CornersParameters();
ClassParameters ShadowPassParameters();

std::span<const ClassParameters> EveryClassParameters()
{
  // The function-local static is built once, on the first call, so every later call returns the
  // same storage. Spans and pointers into it stay valid for the rest of the program.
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
  // This is a linear, case-sensitive search on className; with duplicate names the earlier entry
  // wins, and no match gives null.
  const auto found = std::ranges::find(classes, className, &ClassParameters::className);
  return found != classes.end() ? &*found : nullptr;
}
