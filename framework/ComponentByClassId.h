#pragma once

#include "framework/TBasicUnknown.h"

// Constructs the class that answers `classId`, with a reference count of 1,
// and answers its counting part; null for an unknown id or a failed allocation.
// The factory calls it; it is defined at the module level, above every shader
// class, so that the frame itself never includes a class.
TBasicUnknown* CreateComponentByClassId(const TMCGUID& classId);
