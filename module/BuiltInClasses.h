#pragma once

#include <array>

#include "platform/interfaces/IMCUnknown.h"

// The classes built into the module without a class id: the host never
// creates them by id; tests and the fuzz target create them here.
enum class BuiltInClass
{
  Curvature,
  Corners,
  ShadowPass
};

// Every built-in class, for the lists outside the module that name every class.
inline constexpr std::array kBuiltInClasses{BuiltInClass::Curvature, BuiltInClass::Corners, BuiltInClass::ShadowPass};

// Creates a built-in class as a factory's CreateInstance creates a class by
// id: aggregated by `outer`, queried for `interfaceId` into `out`. Answers
// MC_E_CLASS_NOT_AVAILABLE for a failed allocation.
MCErr CreateBuiltInInstance(BuiltInClass builtIn, IMCUnknown* outer, const TMCGUID& interfaceId, void** out);
