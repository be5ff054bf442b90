#pragma once

#include "platform/runtime/RuntimeApi.h"

namespace runtime {

using TerminateFunction = void (*)();

// Installs the calling thread's terminate handler and answers the one it
// replaces.
FENNOWICK_RUNTIME_API TerminateFunction SetTerminate(TerminateFunction handler);
FENNOWICK_RUNTIME_API TerminateFunction CurrentTerminate();

// The terminate path: runs the thread's handler (which may throw); when there
// is none, or it returns, the process aborts.
[[noreturn]] FENNOWICK_RUNTIME_API void Terminate();

} // namespace runtime
