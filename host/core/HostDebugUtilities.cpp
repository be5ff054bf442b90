/*
 * Records assertion reports under one mutex. Every report adds to fReportCount and to its own
 * tally in fTimesReported, but only the first kKeptOfEachReport alike reports are appended to
 * fReports.
 */
#include "host/core/HostDebugUtilities.h"

namespace {
std::string TextOrEmpty(const char* text)
{
  // A null pointer becomes an empty string, so null and "" count as the same report.
  return text != nullptr ? std::string(text) : std::string();
}
} // namespace

MCErr HostDebugUtilities::ReportAssertion(const char* sourceFile, uint32 line, const char* expression)
{
  AssertionReport report{TextOrEmpty(sourceFile), line, TextOrEmpty(expression)};
  const std::scoped_lock lock(fMutex);
  ++fReportCount;
  // With kKeptOfEachReport at 8, the ninth identical report raises its tally to 9 and is only
  // counted, not kept.
  if (++fTimesReported[report] <= kKeptOfEachReport)
    fReports.push_back(std::move(report));
  return MC_S_OK;
}

void HostDebugUtilities::DebugOp11(uint32& value1, uint32& value2, uint32& value3, uint32& value4,
                                   uint32& value5, uint32& value6)
{
  ++fDebugOp11Calls;
  value1 = 1;
  value2 = 0;
  value3 = 0;
  value4 = 0;
  value5 = 0;
  value6 = 0;
}

std::vector<AssertionReport> HostDebugUtilities::Reports() const
{
  const std::scoped_lock lock(fMutex);
  return fReports;
}

std::size_t HostDebugUtilities::ReportCount() const
{
  const std::scoped_lock lock(fMutex);
  return fReportCount;
}

void HostDebugUtilities::ClearReports()
{
  const std::scoped_lock lock(fMutex);
  fReports.clear();
  fTimesReported.clear();
  fReportCount = 0;
}
