#pragma once

#include "platform/interfaces/IMCUnknown.h"

// Queries the host's 21 utility interfaces from its shell into the
// module-wide references, in query order, then asks the safe and debug
// utilities for their start-up values.
void AcquireHostUtilities(IMCUnknown* shell);

// Releases every held utility, in the clean-up order, and sets it null.
void ReleaseHostUtilities();
