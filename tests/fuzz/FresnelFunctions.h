#pragma once

#include <span>

#include "tests/fuzz/FuzzInput.h"

// One colour-science or optics function of the Fresnel shader, called with
// finite arguments read from the input; a NaN in its answer is a finding.
struct FuzzedFunction
{
  const char* name;
  void (*run)(FuzzInput& input);
};

std::span<const FuzzedFunction> FresnelFunctions();
