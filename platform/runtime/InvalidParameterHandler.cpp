/*
 * Keeps one process-wide handler, none at start; a report goes to whatever handler is installed
 * when it is made.
 */
#include "platform/runtime/InvalidParameterHandler.h"

#include <utility>

namespace runtime {
namespace {
InvalidParameterHandler gProcessHandler = nullptr;
} // namespace

InvalidParameterHandler SetInvalidParameterHandler(InvalidParameterHandler handler)
{
  return std::exchange(gProcessHandler, handler);
}

InvalidParameterHandler CurrentInvalidParameterHandler()
{
  return gProcessHandler;
}

void ReportInvalidParameter(const char16_t* expression, const char16_t* function, const char16_t* file,
                            uint32 line)
{
  // With no handler installed the report is dropped; the reserved argument is always 0.
  if (gProcessHandler != nullptr)
    gProcessHandler(expression, function, file, line, 0);
}

} // namespace runtime
