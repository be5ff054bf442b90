#pragma once

#include "platform/kit/MCTypes.h"

// Reports a failed assertion through the host's debug utilities; execution
// carries on. Without them the C runtime's report names "gDebugUtilities".
MCErr MCReportAssertion(const char* sourceFile, uint32 line, const char* expression);

// Reports an access through a counted pointer that holds nothing.
void MCReportBadPointer();
