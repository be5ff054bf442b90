/*
 * Appends each failed-assertion report to one process-wide list, in report order; readers get a
 * copy, and only ClearCrtAssertionReports empties it.
 */
#include "platform/runtime/CrtAssertion.h"

namespace runtime {
namespace {

std::vector<CrtAssertionReport>& Reports()
{
  static std::vector<CrtAssertionReport> reports;
  return reports;
}

std::string TextOrEmpty(const char* text)
{
  // A null expression or file is kept as an empty text.
  return text != nullptr ? std::string(text) : std::string();
}

} // namespace

void CrtReportAssertion(const char* expression, const char* file, uint32 line)
{
  Reports().push_back({TextOrEmpty(expression), TextOrEmpty(file), line});
}

std::vector<CrtAssertionReport> CrtAssertionReports()
{
  return Reports();
}

void ClearCrtAssertionReports()
{
  Reports().clear();
}

} // namespace runtime
