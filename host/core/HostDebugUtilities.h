#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "host/core/HostObject.h"
#include "platform/interfaces/IHostDebugUtilities.h"

// One failed assertion the module reported.
struct AssertionReport
{
  std::string source;
  uint32 line;
  std::string text;

  friend bool operator==(const AssertionReport&, const AssertionReport&) = default;
  friend auto operator<=>(const AssertionReport&, const AssertionReport&) = default;
};

// The host's debug utilities: a record of the assertions the module reports.
// A shader may report on every evaluation (a missing light's name, say), so
// a host that runs long keeps the first few of each report and a count, not
// every one: its memory stays bounded by the module's assertions, not by how
// much it has rendered. Reports may come from several render threads.
class HostDebugUtilities : public HostObject<IHostDebugUtilities>
{
public:
  // How many of one report, alike in source, line and text, are kept.
  static constexpr std::size_t kKeptOfEachReport = 8;

  MCErr ReportAssertion(const char* sourceFile, uint32 line, const char* expression) override;
  void DebugOp11(uint32& value1, uint32& value2, uint32& value3, uint32& value4, uint32& value5,
                 uint32& value6) override;

  // The reports kept, in the order they came.
  std::vector<AssertionReport> Reports() const;
  // Every report made, kept or not.
  std::size_t ReportCount() const;
  // Forgets the reports so far.
  void ClearReports();
  int DebugOp11Calls() const { return fDebugOp11Calls; }

private:
  mutable std::mutex fMutex;
  std::vector<AssertionReport> fReports;
  std::map<AssertionReport, std::size_t> fTimesReported;
  std::size_t fReportCount = 0;
  int fDebugOp11Calls = 0;
};
