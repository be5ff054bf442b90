#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/commands/RenderCommand.h"
#include "host/core/LoadedModule.h"
#include "tests/host/FileContents.h"
#include "tests/host/TemporaryFolder.h"

namespace {

using ::testing::HasSubstr;

// The folder the process works in moved to `folder` for as long as it lives.
class WorkingFolderMoved
{
public:
  explicit WorkingFolderMoved(const std::filesystem::path& folder) : fWas(std::filesystem::current_path())
  {
    std::filesystem::current_path(folder);
  }
  WorkingFolderMoved(const WorkingFolderMoved&) = delete;
  WorkingFolderMoved& operator=(const WorkingFolderMoved&) = delete;
  ~WorkingFolderMoved()
  {
    std::error_code ignored;
    std::filesystem::current_path(fWas, ignored);
  }

private:
  std::filesystem::path fWas;
};

class ModuleArgument : public ::testing::Test
{
protected:
  int Run(const std::vector<std::string>& arguments)
  {
    out.str("");
    err.str("");
    return RunRenderCommand(arguments, out, err);
  }

  TemporaryFolder folder;
  std::ostringstream out;
  std::ostringstream err;
};

} // namespace

// A name with no folder is the file of that name in the current folder, as
// every other path the user gives: never a library found along the library
// path, where the module is not.
TEST_F(ModuleArgument, ABareNameIsTheModuleInTheCurrentFolder)
{
  const std::filesystem::path module = LoadedModule::BuiltModulePath();
  const WorkingFolderMoved moved(module.parent_path());
  EXPECT_EQ(Run({"--module", module.filename().string(), "--class", "Spoke", "--set", "default", "--size", "8",
                 "--output", folder.Path().string()}),
            0)
    << err.str();
  EXPECT_THAT(out.str(), HasSubstr("rendered 1 swatch"));
}

TEST_F(ModuleArgument, ALibraryThatCannotLoadWholeIsNamedOnceWithWhatIsWrong)
{
  // As a copy cut short in the middle of writing leaves it.
  const std::filesystem::path cut = folder / "cut.so";
  std::ofstream(cut, std::ios::binary) << FileContents(LoadedModule::BuiltModulePath()).substr(0, 8192);
  const std::filesystem::path output = folder / "out";
  const struct
  {
    std::filesystem::path module;
    const char* wrong;
  } modules[] = {
    {cut, "not a whole shared library"},
    {FENNOWICK_UNRESOLVED_LIBRARY_PATH, "cannot be loaded: undefined symbol: FennowickDefinedNowhere"},
  };
  for (const auto& module : modules)
  {
    EXPECT_EQ(Run({"--module", module.module.string(), "--output", output.string()}), kFailure);
    EXPECT_EQ(err.str(), "fennowick_render: cannot load the module " + module.module.string() + ": " + module.wrong +
                           "\n");
    EXPECT_TRUE(out.str().empty());
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}
