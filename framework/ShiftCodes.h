#pragma once

#include "platform/kit/MCTypes.h"

// The codes of a block field that says how an angle or a control value is
// taken: as it is ("SMMX") or shifted by a child's value ("SHMX").
inline constexpr uint32 kUnshifted = MakeFourCC("SMMX");
inline constexpr uint32 kShiftedByChild = MakeFourCC("SHMX");
