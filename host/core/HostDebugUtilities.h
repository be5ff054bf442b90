#pragma once

#include <string>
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
};

// The host's debug utilities: keep every report the module makes.
class HostDebugUtilities : public HostObject<IHostDebugUtilities>
{
public:
  MCErr ReportAssertion(const char* sourceFile, uint32 line, const char* expression) override;
  void DebugOp11(uint32& value1, uint32& value2, uint32& value3, uint32& value4, uint32& value5,
                 uint32& value6) override;

  const std::vector<AssertionReport>& Reports() const { return fReports; }
  // Forgets the reports so far, for a host that runs long.
  void ClearReports() { fReports.clear(); }
  int DebugOp11Calls() const { return fDebugOp11Calls; }

private:
  std::vector<AssertionReport> fReports;
  int fDebugOp11Calls = 0;
};
