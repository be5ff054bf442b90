/*
 * Defines the two module-wide states that the exported entry points read.
 */
#include "framework/ModuleState.h"

int32 gLiveObjectCount = 0;
bool gCleanedUp = false;
