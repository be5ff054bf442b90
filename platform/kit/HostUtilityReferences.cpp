/*
 * Defines the kit's host utility pointers, which stay null until start-up assigns them.
 */
#include "platform/kit/HostUtilityReferences.h"

IHostShellUtilities* gShellUtilities = nullptr;
IHostDebugUtilities* gDebugUtilities = nullptr;
IHostMemoryUtilities* gMemoryUtilities = nullptr;
IHostSafeUtilities* gShSafeUtilities = nullptr;
