/*
 * Tests the module's exported entry points on a loaded but unstarted module, checking through the
 * reference shell what Init acquires and in what order, what CleanUp releases and how often, and
 * where assertions go with and without a shell. The shell records each queried id, each utility's
 * reference count by query number and the order of releases. The runtime keeps its own assertion
 * reports for when the shell is absent or already released.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/ElfExports.h"
#include "tests/integration/ModuleFixture.h"

namespace {

// Takes at most count ids from the front, fewer if the shell saw fewer, so a short Init fails the
// comparison instead of reading past the end.
std::vector<TMCGUID> FirstQueries(const ReferenceShell& shell, std::size_t count)
{
  const auto& queried = shell.QueriedIds();
  return {queried.begin(), queried.begin() + static_cast<std::ptrdiff_t>(std::min(count, queried.size()))};
}

} // namespace

using ModuleEntry = ModuleFixture;

TEST_F(ModuleEntry, ExportsExactlyTheSixEntryPoints)
{
  // The symbol table must list exactly these six, each found by name, while internal globals stay
  // unexported.
  const std::set<std::string> expected{"MCDllCanUnloadNow",           "MCDllCleanUp",
                                       "MCDllCleanUpExceptionTranslator", "MCDllGetClassObject",
                                       "MCDllInit",                   "MCDllInitExceptionTranslator"};
  EXPECT_EQ(ElfExportedSymbols(LoadedModule::BuiltModulePath()), expected);
  for (const std::string& name : expected)
    EXPECT_NE(module.FindExport(name), nullptr) << name;
  EXPECT_EQ(module.FindExport("gLiveObjectCount"), nullptr);
  EXPECT_EQ(module.FindExport("MCReportAssertion"), nullptr);
}

TEST_F(ModuleEntry, InitQueriesTheUtilitiesInOrderThenTheKitsInterfaces)
{
  // The host utilities are queried first in kHostUtilityIds order, then the kit's shell globals
  // and after them its 3D utilities.
  EXPECT_EQ(module.Init(&shell), MC_S_OK);

  const std::vector<TMCGUID> utilities(kHostUtilityIds.begin(), kHostUtilityIds.end());
  EXPECT_EQ(FirstQueries(shell, kHostUtilityCount), utilities);
  std::vector<TMCGUID> kit(kKitShellGlobalIds.begin(), kKitShellGlobalIds.end());
  kit.insert(kit.end(), kKit3DUtilityIds.begin(), kKit3DUtilityIds.end());
  EXPECT_EQ(std::vector<TMCGUID>(shell.QueriedIds().begin() + kHostUtilityCount, shell.QueriedIds().end()), kit);

  for (std::size_t queryNumber = 1; queryNumber <= kHostUtilityCount; ++queryNumber)
    EXPECT_EQ(shell.UtilityRefCount(queryNumber), 1u) << queryNumber;
  EXPECT_EQ(shell.Safe().Calls(), 1);
  EXPECT_EQ(shell.Debug().DebugOp11Calls(), 1);
  EXPECT_EQ(shell.KitReferences(), 7u);
  EXPECT_TRUE(shell.Debug().Reports().empty());
  module.CleanUp();
}

TEST_F(ModuleEntry, CleanUpReleasesEveryUtilityOnceInItsOrder)
{
  module.Init(&shell);
  // Utilities are released once each, in the fixed order given here by query number.
  EXPECT_EQ(module.CleanUp(), MC_S_OK);

  const std::vector<std::size_t> order{10, 5, 8, 7, 9, 4, 3, 2, 1, 6, 17, 16, 15, 14, 13, 12, 11, 21, 18, 19, 20};
  EXPECT_EQ(shell.ReleasedUtilities(), order);
  for (std::size_t queryNumber = 1; queryNumber <= kHostUtilityCount; ++queryNumber)
    EXPECT_EQ(shell.UtilityRefCount(queryNumber), 0u) << queryNumber;
  EXPECT_EQ(shell.KitReferences(), 0u);

  // A second CleanUp still succeeds and releases nothing more.
  EXPECT_EQ(module.CleanUp(), MC_S_OK);
  EXPECT_EQ(shell.ReleasedUtilities().size(), kHostUtilityCount);
}

TEST_F(ModuleEntry, CleanUpActsOnlyOnceEvenAfterAFurtherInit)
{
  // After a first CleanUp, a new Init queries again, but the next CleanUp releases nothing, so
  // utility 8 keeps the reference the second Init took.
  module.Init(&shell);
  module.CleanUp();
  module.Init(&shell);
  EXPECT_EQ(module.CleanUp(), MC_S_OK);
  EXPECT_EQ(shell.ReleasedUtilities().size(), kHostUtilityCount);
  EXPECT_EQ(shell.UtilityRefCount(8), 1u);
}

TEST_F(ModuleEntry, CanUnloadRightAfterLoading)
{
  EXPECT_EQ(module.CanUnloadNow(), 0u);
}

TEST_F(ModuleEntry, NullShellReportsThroughTheRuntimeAndAcquiresNothing)
{
  // With no shell, Init still succeeds, files one runtime report about the missing utilities and
  // queries nothing.
  EXPECT_EQ(module.Init(nullptr), MC_S_OK);
  EXPECT_EQ(runtime::CrtAssertionReports(),
            (std::vector<runtime::CrtAssertionReport>{{"utilities", "COMSafeUtilities", 142}}));
  EXPECT_TRUE(shell.QueriedIds().empty());
  EXPECT_EQ(module.CleanUp(), MC_S_OK);
}

TEST_F(ModuleEntry, AfterCleanUpAssertionsFallBackToTheRuntimeReport)
{
  module.Init(&shell);
  module.CleanUp();
  runtime::ClearCrtAssertionReports();

  // Once the debug utility is released, GetClassObject throws and every assertion falls back to
  // the same runtime report, none reaching the shell.
  void* factory = nullptr;
  EXPECT_ANY_THROW(module.GetClassObject(IMCUnknown::kId, IMCUnknown::kId, &factory));
  const runtime::CrtAssertionReport fallback{"gDebugUtilities", "COMSafeUtilities", 445};
  const auto reports = runtime::CrtAssertionReports();
  ASSERT_FALSE(reports.empty());
  EXPECT_TRUE(std::all_of(reports.begin(), reports.end(), [&](const auto& report) { return report == fallback; }));
  EXPECT_TRUE(shell.Debug().Reports().empty());
}
