#include "host/LoadedModule.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/CaseNames.h"

namespace {

// How many files the process has open.
long OpenDescriptors()
{
  long count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

// One way of loading a private copy of the module.
struct CopyCase
{
  const char* name;
  ModuleLoad load;
};

using case_names::PrintTo;

class LoadedModuleCopy : public ::testing::TestWithParam<CopyCase>
{
};

} // namespace

TEST(LoadedModule, LoadsOfItsFileShareOneLibraryAndEachFreshCopyIsItsOwn)
{
  const long open = OpenDescriptors();
  {
    const LoadedModule first(LoadedModule::BuiltModulePath(), ModuleLoad::FromItsFile);
    const LoadedModule second(LoadedModule::BuiltModulePath(), ModuleLoad::FromItsFile);
    EXPECT_EQ(first.FindExport("MCDllInit"), second.FindExport("MCDllInit"));
    const LoadedModule copy(LoadedModule::BuiltModulePath(), ModuleLoad::FreshCopy);
    EXPECT_NE(copy.FindExport("MCDllInit"), first.FindExport("MCDllInit"));
  }
  EXPECT_EQ(OpenDescriptors(), open) << "a copy's file closes once its library is gone";
}

// dlopen answers a name it still has loaded with the library loaded under
// it, so a copy whose library someone else keeps loaded past the module's
// close must keep its name from the next copy.
TEST_P(LoadedModuleCopy, ACopyWhoseLibraryStaysLoadedKeepsItsNameFromTheNext)
{
  void* held = nullptr;
  void* heldInit = nullptr;
  std::string heldName;
  {
    const LoadedModule first(LoadedModule::BuiltModulePath(), GetParam().load);
    heldInit = first.FindExport("MCDllInit");
    Dl_info info{};
    ASSERT_NE(::dladdr(heldInit, &info), 0);
    heldName = info.dli_fname;
    held = ::dlopen(heldName.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(held, nullptr);
  }
  {
    const LoadedModule second(LoadedModule::BuiltModulePath(), GetParam().load);
    // Both libraries are loaded, so the same address would be the same library.
    EXPECT_NE(second.FindExport("MCDllInit"), heldInit) << "answered with the library still loaded as " << heldName;
  }
  ::dlclose(held);
  // The kept copy is open for as long as the process runs; this test is done with it.
  const int kept = std::stoi(std::filesystem::path(heldName).filename().string());
  ASSERT_NE(::fcntl(kept, F_GETFD), -1) << "the copy was closed while its library was loaded";
  ::close(kept);
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadedModuleCopy, ::testing::Values(CopyCase{"InMemory", ModuleLoad::FreshCopy}),
                         NamedAfterCase());
