#pragma once

#include "platform/kit/MCTypes.h"
#include "platform/runtime/RuntimeApi.h"

namespace runtime {

// Code of the breakpoint exception.
inline constexpr uint32 kExceptionBreakpoint = 0x80000003;
// Code of an access violation, the usual processor fault.
inline constexpr uint32 kExceptionAccessViolation = 0xC0000005;

struct ExceptionRecord
{
  uint32 exceptionCode;
};

struct ExceptionPointers
{
  ExceptionRecord* exceptionRecord;
};

// A structured-exception translator: turns a structured exception into a
// language exception by throwing, or returns to let it take its usual course.
using SeTranslator = void (*)(uint32 code, ExceptionPointers* information);

// What a structured exception becomes when no translator throws for it.
struct UnhandledStructuredException
{
  uint32 code;
};

// Installs the calling thread's translator and answers the one it replaces.
FENNOWICK_RUNTIME_API SeTranslator SetSeTranslator(SeTranslator translator);
FENNOWICK_RUNTIME_API SeTranslator CurrentSeTranslator();

// Raises a structured exception with `code` on the calling thread, as a
// processor fault would: the thread's translator sees it first; when there is
// none, or it returns, UnhandledStructuredException is thrown.
[[noreturn]] FENNOWICK_RUNTIME_API void RaiseStructuredException(uint32 code);

} // namespace runtime
