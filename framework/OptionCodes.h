#pragma once

#include "platform/kit/MCTypes.h"

// The codes a block's option menus store: the first to the fourth entry.
// Each block says what its entries select.
inline constexpr uint32 kOption1 = MakeFourCC("Opt1");
inline constexpr uint32 kOption2 = MakeFourCC("Opt2");
inline constexpr uint32 kOption3 = MakeFourCC("Opt3");
inline constexpr uint32 kOption4 = MakeFourCC("Opt4");
