/*
 * Routes kit assertions to the host's debug utilities, and falls back to the C runtime report
 * while they are unset.
 */
#include "platform/kit/MCAssert.h"

#include "platform/interfaces/IHostDebugUtilities.h"
#include "platform/kit/HostUtilityReferences.h"
#include "platform/runtime/CrtAssertion.h"

MCErr MCReportAssertion(const char* sourceFile, uint32 line, const char* expression)
{
  if (gDebugUtilities == nullptr)
  {
    runtime::CrtReportAssertion("gDebugUtilities", "COMSafeUtilities", 445);
    return 0;
  }
  return gDebugUtilities->ReportAssertion(sourceFile, line, expression);
}

void MCReportBadPointer()
{
  MCReportAssertion("MCCountedPtr", 0, "Bad Pointer");
}
