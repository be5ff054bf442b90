/*
 * Keeps the module's assertion reports: the first kKeptOfEachReport alike in source, line and text
 * are stored in arrival order, and later ones are only counted. A report that reaches that number
 * is marked in atomic slots, which CountIfKeptInFull reads without the mutex.
 */
#include "host/HostDebugUtilities.h"

#include <string_view>

namespace {
std::string_view TextOrEmpty(const char* text)
{
  return text != nullptr ? std::string_view(text) : std::string_view();
}
} // namespace

MCErr HostDebugUtilities::ReportAssertion(const char* sourceFile, uint32 line, const char* expression)
{
  if (CountIfKeptInFull(sourceFile, line, expression))
    return MC_S_OK;
  // A null source or expression is stored as empty text, so null and "" count as the same report.
  AssertionReport report{std::string(TextOrEmpty(sourceFile)), line, std::string(TextOrEmpty(expression))};
  const std::scoped_lock lock(fMutex);
  ++fReportCount;
  const std::size_t times = ++fTimesReported[report];
  // The eighth alike report is kept and marked; later ones that miss the fast path are only
  // counted.
  if (times == kKeptOfEachReport)
    MarkKeptInFull(report);
  if (times <= kKeptOfEachReport)
    fReports.push_back(std::move(report));
  return MC_S_OK;
}

bool HostDebugUtilities::CountIfKeptInFull(const char* sourceFile, uint32 line, const char* expression)
{
  const std::size_t marked = fMarkedCount.load(std::memory_order_acquire);
  for (std::size_t slot = 0; slot < marked; ++slot)
  {
    // A null slot is one that ClearReports emptied.
    const AssertionReport* report = fMarked[slot].load(std::memory_order_acquire);
    if (report != nullptr && report->line == line && report->source == TextOrEmpty(sourceFile) &&
        report->text == TextOrEmpty(expression))
    {
      fReportCount.fetch_add(1, std::memory_order_relaxed);
      return true;
    }
  }
  return false;
}

void HostDebugUtilities::MarkKeptInFull(const AssertionReport& report)
{
  const std::size_t slot = fMarkedCount.load(std::memory_order_relaxed);
  // Past kMostCountedOnly marks, further repeats are counted under the mutex instead.
  if (slot == fMarked.size())
    return;
  // A deque's push_back leaves earlier elements in place, so pointers already published stay
  // valid.
  fMarkedStorage.push_back(report);
  fMarked[slot].store(&fMarkedStorage.back(), std::memory_order_release);
  fMarkedCount.store(slot + 1, std::memory_order_release);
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
  // The count drops to zero before the slots are nulled and their storage freed, so a new
  // fast-path lookup finds nothing.
  fMarkedCount.store(0, std::memory_order_release);
  for (std::atomic<const AssertionReport*>& marked : fMarked)
    marked.store(nullptr, std::memory_order_release);
  fMarkedStorage.clear();
  fReports.clear();
  fTimesReported.clear();
  fReportCount = 0;
}
