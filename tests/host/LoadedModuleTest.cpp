#include "host/LoadedModule.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// How many files the process has open.
long OpenDescriptors()
{
  long count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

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
  // Copies loaded one after another, each under the name the one before had.
  for (int load = 0; load < 3; ++load)
  {
    const LoadedModule copy(LoadedModule::BuiltModulePath(), ModuleLoad::FreshCopy);
    EXPECT_NE(copy.FindExport("MCDllInit"), nullptr);
  }
  EXPECT_EQ(OpenDescriptors(), open) << "a copy's file closes once its library is gone";
}
