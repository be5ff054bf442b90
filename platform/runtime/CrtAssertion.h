#pragma once

#include <string>
#include <vector>

#include "platform/kit/MCTypes.h"
#include "platform/runtime/RuntimeApi.h"

namespace runtime {

// One failed-assertion report of the C runtime, as the process would show it.
struct CrtAssertionReport
{
  std::string expression;
  std::string file;
  uint32 line;

  friend bool operator==(const CrtAssertionReport&, const CrtAssertionReport&) = default;
};

// The C runtime's own failed-assertion report, used when the host's debug
// utilities are not there. The stand-in keeps every report so that the host
// and tests can see it; execution carries on.
FENNOWICK_RUNTIME_API void CrtReportAssertion(const char* expression, const char* file, uint32 line);

FENNOWICK_RUNTIME_API std::vector<CrtAssertionReport> CrtAssertionReports();
FENNOWICK_RUNTIME_API void ClearCrtAssertionReports();

} // namespace runtime
