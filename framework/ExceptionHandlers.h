#pragma once

#include <array>
#include <cstdint>

#include "platform/runtime/StructuredExceptions.h"

// Turns structured exceptions, the terminate path and the runtime's
// invalid-parameter reports into TMCException objects or assertion reports
// (on), or restores the translator that was in force before (off).
void MCSetExceptionHandlers(bool on);

void MCTranslateSystemException(uint32 code, runtime::ExceptionPointers* information);
void MCTerminateHandler();
void MCInvalidParameterHandler(const char16_t* expression, const char16_t* function, const char16_t* file,
                               uint32 line, std::uintptr_t reserved);
[[noreturn]] void MCPureVirtualCall();

// The invalid-parameter report's text, as it goes to the debug utilities.
using InvalidParameterText = std::array<char, 1024>;
InvalidParameterText FormatInvalidParameterText(const char16_t* expression, const char16_t* function,
                                                const char16_t* file, uint32 line);
