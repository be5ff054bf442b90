#include "host/swatch/RenderCommand.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/swatch/ShaderCatalogue.h"
#include "tests/CaseNames.h"
#include "tests/host/swatch/PngReading.h"
#include "tests/host/swatch/TemporaryFolder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class RenderCommand : public ::testing::Test
{
protected:
  int Run(std::vector<std::string> arguments)
  {
    out.str("");
    err.str("");
    return RunRenderCommand(arguments, out, err);
  }

  TemporaryFolder folder;
  std::ostringstream out;
  std::ostringstream err;
};

struct UsageCase
{
  const char* name;
  std::vector<std::string> arguments;
  const char* message;
};

std::string CaseName(const UsageCase& usage)
{
  return usage.name;
}

void PrintTo(const UsageCase& usage, std::ostream* out)
{
  *out << CaseName(usage);
}

class RenderCommandUsage : public RenderCommand, public ::testing::WithParamInterface<UsageCase>
{
};

} // namespace

TEST_F(RenderCommand, RendersOneSetOfOneClassAndItsContactSheet)
{
  ASSERT_EQ(Run({"--class", "Drip", "--set", "echo", "--size", "16", "--output", folder.Path().string()}), 0)
    << err.str();
  EXPECT_THAT(folder.Files(), ElementsAre("Drip-echo-value.png", "Drip-echo-vector.png", "contact-sheet.png"));
  const std::optional<Picture> swatch = ReadPng(folder / "Drip-echo-value.png");
  ASSERT_TRUE(swatch);
  EXPECT_EQ(swatch->Width(), 16);
  EXPECT_EQ(swatch->Height(), 16);
  EXPECT_TRUE(ReadPng(folder / "contact-sheet.png"));
  EXPECT_THAT(out.str(), HasSubstr("rendered 2 swatches"));
  EXPECT_THAT(err.str(), HasSubstr("rendering 1/1: Drip echo"));
}

TEST_F(RenderCommand, MakesAMissingOutputFolder)
{
  const std::filesystem::path nested = folder / "a" / "b";
  ASSERT_EQ(Run({"--class", "Spoke", "--set", "default", "--size", "8", "--output", nested.string()}), 0) << err.str();
  EXPECT_TRUE(std::filesystem::exists(nested / "Spoke-default-value.png"));
}

TEST_F(RenderCommand, ListsEveryClassWithItsSets)
{
  ASSERT_EQ(Run({"--list"}), 0);
  for (const ShaderDescription& shader : ShaderCatalogue())
  {
    std::string line = shader.name + ":";
    for (const ParameterSet& set : shader.sets)
      line += " " + set.name;
    EXPECT_THAT(out.str(), HasSubstr(line + "\n"));
  }
  ASSERT_EQ(Run({"--help"}), 0);
  EXPECT_THAT(out.str(), HasSubstr("Usage: fennowick_render"));
  EXPECT_THAT(out.str(), HasSubstr("--output FOLDER"));
}

TEST_P(RenderCommandUsage, IsRefusedBeforeAnythingIsWritten)
{
  std::vector<std::string> arguments{"--output", (folder / "out").string()};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  EXPECT_EQ(Run(arguments), kUsageError);
  EXPECT_THAT(err.str(), HasSubstr(GetParam().message));
  EXPECT_TRUE(out.str().empty());
  EXPECT_TRUE(folder.Files().empty());
}

INSTANTIATE_TEST_SUITE_P(
  Arguments, RenderCommandUsage,
  ::testing::Values(
    UsageCase{"UnknownClass", {"--class", "Spokes"}, "unknown class 'Spokes'"},
    UsageCase{"UnknownSet", {"--class", "Spoke", "--set", "eleven"}, "unknown parameter set 'eleven' of Spoke"},
    UsageCase{"SetWithoutClass", {"--set", "default"}, "--set needs --class"},
    UsageCase{"SizeTooSmall", {"--size", "0"}, "the size must be a whole number of pixels from 8 to 2048, not '0'"},
    UsageCase{"SizeNotANumber", {"--size", "12x"}, "not '12x'"},
    UsageCase{"SizeBeyondInt", {"--size", "99999999999"}, "not '99999999999'"},
    UsageCase{"MissingValue", {"--class"}, "--class needs a value"},
    UsageCase{"UnknownArgument", {"--colour"}, "unknown argument '--colour'"}),
  NamedAfterCase());

TEST_F(RenderCommand, FailsClearlyWhenTheModuleDoesNotLoad)
{
  const std::filesystem::path notALibrary = folder / "module.so";
  std::ofstream(notALibrary) << "not a shared library";
  const std::filesystem::path output = folder / "out";

  EXPECT_EQ(Run({"--module", notALibrary.string(), "--output", output.string()}), kFailure);
  EXPECT_THAT(err.str(), HasSubstr("cannot load the module"));
  EXPECT_THAT(err.str(), HasSubstr(notALibrary.string()));

  EXPECT_EQ(Run({"--module", (folder / "missing.so").string(), "--output", output.string()}), kFailure);
  EXPECT_THAT(err.str(), HasSubstr("cannot load the module " + (folder / "missing.so").string() + ": no such file"));
  EXPECT_FALSE(std::filesystem::exists(output)) << "nothing is made before the module loads";
}

TEST_F(RenderCommand, FailsClearlyWhenTheOutputFolderCannotBeWritten)
{
  // A file where the folder should be: no folder can be made there or below it.
  const std::filesystem::path file = folder / "taken";
  std::ofstream(file) << "a file";
  for (const std::filesystem::path& output : {file, file / "below"})
  {
    EXPECT_EQ(Run({"--class", "Spoke", "--output", output.string()}), kFailure);
    EXPECT_THAT(err.str(), HasSubstr("cannot write to the output folder " + output.string()));
  }
  EXPECT_THAT(folder.Files(), ElementsAre("taken"));
}
