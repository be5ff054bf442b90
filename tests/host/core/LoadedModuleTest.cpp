#include "host/core/LoadedModule.h"

#include <dlfcn.h>
#include <elf.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/CaseNames.h"
#include "tests/host/FileContents.h"
#include "tests/host/TemporaryFolder.h"

namespace {

// How many files the process has open.
long OpenDescriptors()
{
  long count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

// Where the last segment a loader maps from `library` ends in the file.
std::uint64_t EndOfLoadedSegments(const std::filesystem::path& library)
{
  std::ifstream in(library, std::ios::binary);
  Elf64_Ehdr header{};
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  std::uint64_t end = 0;
  for (std::uint64_t i = 0; i < header.e_phnum; ++i)
  {
    Elf64_Phdr segment{};
    in.seekg(static_cast<std::streamoff>(header.e_phoff + i * sizeof segment));
    in.read(reinterpret_cast<char*>(&segment), sizeof segment);
    if (segment.p_type == PT_LOAD)
      end = std::max(end, segment.p_offset + segment.p_filesz);
  }
  return end;
}

// The first `size` bytes of `library`, written to `cut`.
std::filesystem::path Cut(const std::filesystem::path& library, std::uint64_t size, const std::filesystem::path& cut)
{
  std::ofstream(cut, std::ios::binary) << FileContents(library).substr(0, size);
  return cut;
}

// Why loading `library` as `load` throws, or nothing when it loads.
std::string WhyItDoesNotLoad(const std::filesystem::path& library, ModuleLoad load)
{
  try
  {
    const LoadedModule module(library, load);
  }
  catch (const std::runtime_error& error)
  {
    return error.what();
  }
  return "";
}

// The file a loaded library was opened from, as the kernel names it.
std::filesystem::path FileLoadedFrom(const LoadedModule& module)
{
  Dl_info info{};
  if (::dladdr(module.FindExport("MCDllInit"), &info) == 0)
    return {};
  return std::filesystem::read_symlink(info.dli_fname);
}

// The folder's names, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

// One way of loading the module.
struct LoadCase
{
  const char* name;
  ModuleLoad load;
};

using case_names::PrintTo;
using ::testing::EndsWith;

class LoadedModuleEveryLoad : public ::testing::TestWithParam<LoadCase>
{
};

class LoadedModuleCopy : public ::testing::TestWithParam<LoadCase>
{
};

} // namespace

TEST(LoadedModule, LoadsOfItsFileShareOneLibrary)
{
  const LoadedModule first(LoadedModule::BuiltModulePath(), ModuleLoad::FromItsFile);
  const LoadedModule second(LoadedModule::BuiltModulePath(), ModuleLoad::FromItsFile);
  EXPECT_EQ(first.FindExport("MCDllInit"), second.FindExport("MCDllInit"));
}

// Where the kernel refuses executable in-memory files, this is the copy.
TEST(LoadedModule, ACopyInTheBuildFolderIsAFileThereWithNoName)
{
  const std::filesystem::path buildFolder = LoadedModule::BuiltModulePath().parent_path();
  const std::vector<std::string> names = NamesIn(buildFolder);
  const LoadedModule copy(LoadedModule::BuiltModulePath(), ModuleLoad::FreshCopyInBuildFolder);
  const std::filesystem::path file = FileLoadedFrom(copy);
  EXPECT_EQ(file.parent_path(), buildFolder) << file;
  EXPECT_THAT(file.filename().string(), EndsWith(" (deleted)"));
  EXPECT_EQ(NamesIn(buildFolder), names);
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
  ASSERT_TRUE(std::filesystem::is_symlink(heldName)) << "the copy was closed while its library was loaded";
  ::close(std::stoi(std::filesystem::path(heldName).filename().string()));
}

TEST_P(LoadedModuleCopy, EachCopyIsALibraryOfItsOwnAndLeavesNoFileOpenOrBehind)
{
  const std::filesystem::path buildFolder = LoadedModule::BuiltModulePath().parent_path();
  const std::vector<std::string> names = NamesIn(buildFolder);
  const long open = OpenDescriptors();
  {
    const LoadedModule itsFile(LoadedModule::BuiltModulePath(), ModuleLoad::FromItsFile);
    const LoadedModule first(LoadedModule::BuiltModulePath(), GetParam().load);
    const LoadedModule second(LoadedModule::BuiltModulePath(), GetParam().load);
    EXPECT_NE(first.FindExport("MCDllInit"), second.FindExport("MCDllInit"));
    EXPECT_NE(first.FindExport("MCDllInit"), itsFile.FindExport("MCDllInit"));
    EXPECT_NE(second.FindExport("MCDllInit"), itsFile.FindExport("MCDllInit"));
    EXPECT_EQ(NamesIn(buildFolder), names);
  }
  EXPECT_EQ(OpenDescriptors(), open) << "a copy's file closes once its library is gone";
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadedModuleCopy,
                         ::testing::Values(LoadCase{"InMemory", ModuleLoad::FreshCopy},
                                           LoadCase{"InBuildFolder", ModuleLoad::FreshCopyInBuildFolder}),
                         NamedAfterCase());

// A loader maps whole pages of what a segment spans; one past the file's end
// kills the process as it is touched.
TEST(LoadedModule, RefusesAModuleCutShortOfItsLoadedSegmentsAndLoadsOneCutAfterThem)
{
  const TemporaryFolder folder;
  const std::filesystem::path module = LoadedModule::BuiltModulePath();
  const std::uint64_t loaded = EndOfLoadedSegments(module);
  const struct
  {
    std::uint64_t size;
    const char* wrong;
  } cuts[] = {
    {sizeof(Elf64_Ehdr) - 1, "not a shared library"},
    // The header alone: the table of segments is gone.
    {sizeof(Elf64_Ehdr), "not a whole shared library"},
    {8192, "not a whole shared library"},
    {loaded - 1, "not a whole shared library"},
  };
  for (const auto& cut : cuts)
  {
    const std::filesystem::path library = Cut(module, cut.size, folder / ("cut-" + std::to_string(cut.size) + ".so"));
    EXPECT_EQ(WhyItDoesNotLoad(library, ModuleLoad::FreshCopy), library.string() + ": " + cut.wrong);
  }
  // What follows the loaded segments (symbols for debuggers) no loader reads.
  EXPECT_EQ(WhyItDoesNotLoad(Cut(module, loaded, folder / "whole.so"), ModuleLoad::FreshCopy), "");
}

// dlopen's message names what it was given, which is not always the user's
// name for the library: the user sees theirs, once.
TEST_P(LoadedModuleEveryLoad, NamesALibraryTheLoaderRefusesOnceAndSaysWhy)
{
  const std::filesystem::path library = FENNOWICK_UNRESOLVED_LIBRARY_PATH;
  EXPECT_EQ(WhyItDoesNotLoad(library, GetParam().load),
            library.string() + ": cannot be loaded: undefined symbol: FennowickDefinedNowhere");
}

INSTANTIATE_TEST_SUITE_P(Loads, LoadedModuleEveryLoad,
                         ::testing::Values(LoadCase{"FromItsFile", ModuleLoad::FromItsFile},
                                           LoadCase{"InMemory", ModuleLoad::FreshCopy},
                                           LoadCase{"InBuildFolder", ModuleLoad::FreshCopyInBuildFolder}),
                         NamedAfterCase());
