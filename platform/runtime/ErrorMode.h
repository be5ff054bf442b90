#pragma once

#include "platform/kit/MCTypes.h"
#include "platform/runtime/RuntimeApi.h"

namespace runtime {

// Process error-mode flags: which error message boxes the system may show.
inline constexpr uint32 kFailCriticalErrors = 0x0001;
inline constexpr uint32 kNoOpenFileErrorBox = 0x8000;

// Sets the process error mode and answers the mode it replaces.
FENNOWICK_RUNTIME_API uint32 SetErrorMode(uint32 mode);
FENNOWICK_RUNTIME_API uint32 GetErrorMode();

} // namespace runtime
