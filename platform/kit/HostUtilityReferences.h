#pragma once

#include "platform/interfaces/IHostUtility.h"

// The host utilities the kit's own code calls, acquired at start-up and
// released at clean-up. Null while the module is not started.
extern IHostShellUtilities* gShellUtilities;
extern IHostDebugUtilities* gDebugUtilities;
extern IHostMemoryUtilities* gMemoryUtilities;
extern IHostSafeUtilities* gShSafeUtilities;
