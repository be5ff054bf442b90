#pragma once

#include <cstdint>

#include "platform/kit/MCTypes.h"
#include "platform/runtime/RuntimeApi.h"

namespace runtime {

// Called by runtime functions that detect a bad argument, with 16-bit
// character texts (any of them may be null). It may return; the detecting
// function then answers its error as usual.
using InvalidParameterHandler = void (*)(const char16_t* expression, const char16_t* function,
                                         const char16_t* file, uint32 line, std::uintptr_t reserved);

// Installs the process's handler and answers the one it replaces.
FENNOWICK_RUNTIME_API InvalidParameterHandler SetInvalidParameterHandler(InvalidParameterHandler handler);
FENNOWICK_RUNTIME_API InvalidParameterHandler CurrentInvalidParameterHandler();

// What a runtime function does on a bad argument: calls the process's handler.
FENNOWICK_RUNTIME_API void ReportInvalidParameter(const char16_t* expression, const char16_t* function,
                                                  const char16_t* file, uint32 line);

} // namespace runtime
