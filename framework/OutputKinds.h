#pragma once

#include "platform/kit/MCTypes.h"

// The evaluations a shader offers, as the bits of its output-kinds mask.
inline constexpr uint32 kOutputValue = 2;
inline constexpr uint32 kOutputColor = 4;
inline constexpr uint32 kOutputVector = 8;
inline constexpr uint32 kOutputShading = 16;
