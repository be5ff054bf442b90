#pragma once

#include "framework/TBasicUnknown.h"

// Constructs the class that answers `classId`, with a reference count of 1,
// and answers its counting part; null for an unknown id or a failed allocation.
TBasicUnknown* CreateComponentByClassId(const TMCGUID& classId);
