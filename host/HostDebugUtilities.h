#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "host/HostObject.h"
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
// much it has rendered. Reports may come from several render threads: one
// kept in full is only counted, without the mutex, so that threads whose
// shaders report at every point do not wait on each other.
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
  // Forgets the reports so far; not while other threads report.
  void ClearReports();
  int DebugOp11Calls() const { return fDebugOp11Calls; }

private:
  // Counts the report when it is one kept in full; answers whether it was.
  bool CountIfKeptInFull(const char* sourceFile, uint32 line, const char* expression);
  // Lets reports like `report` be counted without the mutex. Called with it held.
  void MarkKeptInFull(const AssertionReport& report);

  // The reports kept in full that are counted without the mutex.
  static constexpr std::size_t kMostCountedOnly = 64;

  mutable std::mutex fMutex;
  std::vector<AssertionReport> fReports;
  std::map<AssertionReport, std::size_t> fTimesReported;
  std::atomic<std::size_t> fReportCount = 0;
  // Marked reports, published slot by slot: a slot is set before the count
  // that takes it in.
  std::deque<AssertionReport> fMarkedStorage;
  std::array<std::atomic<const AssertionReport*>, kMostCountedOnly> fMarked{};
  std::atomic<std::size_t> fMarkedCount = 0;
  int fDebugOp11Calls = 0;
};
