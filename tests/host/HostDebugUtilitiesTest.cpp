/*
 * Checks how HostDebugUtilities stores reports. Every call is counted, but each distinct report,
 * told apart by its line and texts, is kept in full only a limited number of times. Clearing
 * resets both the count and what is kept, and threads reporting at the same time lose no count.
 */
#include "host/HostDebugUtilities.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(HostDebugUtilities, KeepsTheFirstFewOfEachReportAndCountsEveryOne)
{
  HostDebugUtilities debug;
  // There are 10000 calls of one report and 3 of another, so the count is 10003. Only 8 plus 3 are
  // kept, so the keep limit these checks expect is 8.
  for (int time = 0; time < 10000; ++time)
  {
    debug.ReportAssertion("Curvature", 12, "light");
    if (time < 3)
      debug.ReportAssertion("Curvature", 40, "scene");
  }
  EXPECT_EQ(debug.ReportCount(), 10003u);
  const std::vector<AssertionReport> reports = debug.Reports();
  ASSERT_EQ(reports.size(), 11u);
  // Kept in the order they came: the two texts interleave while both come.
  EXPECT_EQ(reports[0], (AssertionReport{"Curvature", 12, "light"}));
  EXPECT_EQ(reports[1], (AssertionReport{"Curvature", 40, "scene"}));
  EXPECT_EQ(std::count(reports.begin(), reports.end(), AssertionReport{"Curvature", 12, "light"}), 8);
  EXPECT_EQ(std::count(reports.begin(), reports.end(), AssertionReport{"Curvature", 40, "scene"}), 3);
}

TEST(HostDebugUtilities, ReportsAlikeButForTheLineAreKeptApart)
{
  HostDebugUtilities debug;
  for (uint32 line = 1; line <= 20; ++line)
    debug.ReportAssertion("Fresnel", line, "scene");
  EXPECT_EQ(debug.Reports().size(), 20u);
}

TEST(HostDebugUtilities, ClearingForgetsTheCountsToo)
{
  HostDebugUtilities debug;
  for (int time = 0; time < 20; ++time)
    debug.ReportAssertion("Lit", 1, "light");
  // Twenty calls had reached the limit. After clearing, the same report is kept again, so its own
  // tally was reset too.
  debug.ClearReports();
  EXPECT_EQ(debug.ReportCount(), 0u);
  debug.ReportAssertion("Lit", 1, "light");
  EXPECT_EQ(debug.Reports(), (std::vector<AssertionReport>{{"Lit", 1, "light"}}));
}

// A report kept in full is only counted thereafter, known by its text: a
// buffer the module reuses for another text makes another report.
TEST(HostDebugUtilities, AReportKeptInFullIsKnownByItsTextNotWhereItLies)
{
  HostDebugUtilities debug;
  std::string text = "light";
  for (int time = 0; time < 20; ++time)
    debug.ReportAssertion("Lit", 1, text.c_str());
  // The text has the same length, so the same string object now holds another text. It is kept as
  // a new report, though the first one is at its limit.
  text.replace(0, text.size(), "scene");
  debug.ReportAssertion("Lit", 1, text.c_str());
  debug.ReportAssertion("Lit", 2, "light");
  EXPECT_EQ(debug.ReportCount(), 22u);
  const std::vector<AssertionReport> reports = debug.Reports();
  ASSERT_EQ(reports.size(), 10u);
  EXPECT_EQ(reports[8], (AssertionReport{"Lit", 1, "scene"}));
  EXPECT_EQ(reports[9], (AssertionReport{"Lit", 2, "light"}));
}

TEST(HostDebugUtilities, CountsReportsFromSeveralThreadsAtOnce)
{
  HostDebugUtilities debug;
  constexpr int kThreads = 4;
  constexpr int kEach = 5000;
  {
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
      threads.emplace_back([&debug, thread] {
        for (int time = 0; time < kEach; ++time)
          debug.ReportAssertion("Curvature", static_cast<uint32>(thread), "light");
      });
  }
  EXPECT_EQ(debug.ReportCount(), std::size_t{kThreads} * kEach);
  // Each thread reports its own line, so there are four distinct reports, and each one reaches the
  // limit.
  EXPECT_EQ(debug.Reports().size(), std::size_t{kThreads} * HostDebugUtilities::kKeptOfEachReport);
}

} // namespace
