#pragma once

#include "platform/kit/MCTypes.h"

// Live components and class factories; the module may be unloaded at zero.
extern int32 gLiveObjectCount;
// Set by the first clean-up and never reset: later clean-ups do nothing.
extern bool gCleanedUp;
