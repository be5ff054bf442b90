/*
 * Runs the render command in process with argument lists, capturing its standard output and error
 * in string streams and writing into a temporary folder. Tests check the files each run leaves,
 * the summary and the in-place progress line, and how a narrower run removes swatches and partial
 * files of earlier runs while leaving other files alone. Usage errors must leave nothing written.
 * Failures to load the module or to write the output folder must give their exact messages. Each
 * Run clears both streams first, so assertions after a call see only that call's output.
 */
#include "host/swatch/RenderCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/LoadedModule.h"
#include "host/swatch/ContactSheet.h"
#include "host/swatch/ShaderCatalogue.h"
#include "host/swatch/SwatchJob.h"
#include "tests/CaseNames.h"
#include "tests/host/swatch/PngReading.h"
#include "tests/host/swatch/TemporaryFolder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class RenderCommand : public ::testing::Test
{
protected:
  // The program name is passed in, as the command uses it in its messages and help text; progress
  // defaults to none, as on a non-terminal.
  int Run(std::vector<std::string> arguments, std::string_view program = "fennowick_render",
          ProgressLine progress = ProgressLine::None)
  {
    out.str("");
    err.str("");
    return RunRenderCommand(arguments, out, err, progress, program);
  }

  TemporaryFolder folder;
  std::ostringstream out;
  std::ostringstream err;
};

using case_names::PrintTo;

struct UsageCase
{
  const char* name;
  std::vector<std::string> arguments;
  const char* message;
};

class RenderCommandUsage : public RenderCommand, public ::testing::WithParamInterface<UsageCase>
{
};

} // namespace

TEST_F(RenderCommand, RendersOneSetOfOneClassAndItsContactSheet)
{
  ASSERT_EQ(Run({"--class", "Drip", "--set", "default", "--size", "16", "--output", folder.Path().string()}), 0)
    << err.str();
  // The Drip default set makes two swatches, a value and a vector, plus the contact sheet.
  EXPECT_THAT(folder.Files(), ElementsAre("Drip-default-value.png", "Drip-default-vector.png", "contact-sheet.png"));
  const std::optional<Picture> swatch = ReadPng(folder / "Drip-default-value.png");
  ASSERT_TRUE(swatch);
  EXPECT_EQ(swatch->Width(), 16);
  EXPECT_EQ(swatch->Height(), 16);
  EXPECT_TRUE(ReadPng(folder / "contact-sheet.png"));
  // Without a terminal to show progress on, the summary stands alone.
  EXPECT_EQ(err.str(), "");
  EXPECT_THAT(out.str(), HasSubstr("rendered 2 swatches (Drip, parameter set default) of 16 x 16 pixels"));
  // The summary is the only line written to standard output.
  EXPECT_EQ(std::ranges::count(out.str(), '\n'), 1);

  // The echo's vector is the normal, as the default set's: shown once.
  ASSERT_EQ(Run({"--class", "Drip", "--set", "echo", "--size", "16", "--output", folder.Path().string()}), 0);
  EXPECT_THAT(out.str(), HasSubstr("rendered 1 swatch (Drip, parameter set echo) of 16 x 16 pixels"));
}

TEST_F(RenderCommand, ShowsProgressOnATerminalInOneLineItClearsAtTheEnd)
{
  ASSERT_EQ(Run({"--class", "Drip", "--set", "default", "--size", "8", "--output", folder.Path().string()},
                "fennowick_render", ProgressLine::InPlace),
            0);
  // Progress names each swatch and counts the sets: a set's swatches are
  // known once its shaders are made, just before they render.
  EXPECT_EQ(err.str(), "\r\033[Krendering Drip default value (set 1 of 1)"
                       "\r\033[Krendering Drip default vector (set 1 of 1)"
                       "\r\033[K");
  EXPECT_THAT(out.str(), HasSubstr("rendered 2 swatches"));

  // A failure's message starts a line of its own.
  EXPECT_EQ(Run({"--module", (folder / "missing.so").string(), "--output", folder.Path().string()},
                "fennowick_render", ProgressLine::InPlace),
            kFailure);
  // The error begins with the same clearing sequence, so it is not written over a half-shown
  // progress message.
  EXPECT_THAT(err.str(), ::testing::StartsWith("\r\033[Kfennowick_render: cannot load the module"));
}

// The contact sheet's title band of `sheet` is the one a sheet titled
// `title` has: everything above its first swatch.
void ExpectTitled(const Picture& sheet, const std::string& title)
{
  // Draws a reference sheet with the same title and one 8 × 8 swatch. The swatch's layout position
  // marks where the title band ends.
  ContactSheet expected(title);
  expected.Add({"A", {"b"}, Picture(8, 8)});
  const Picture drawn = expected.Compose(1);
  const int band = expected.Layout(1).front().y;
  ASSERT_GE(sheet.Width(), drawn.Width());
  // Compares only the band above the first swatch, over the reference's width; the checked sheet
  // may be wider. The ASSERT returns from this helper only, not from the calling test.
  for (int y = 0; y < band; ++y)
    for (int x = 0; x < drawn.Width(); ++x)
      ASSERT_EQ(sheet.At(x, y), drawn.At(x, y)) << "at " << x << ", " << y << ": not titled '" << title << "'";
}

TEST_F(RenderCommand, APartialRunLeavesOnlyItsOwnSwatchesBesideASheetTitledForThem)
{
  ASSERT_EQ(Run({"--size", "8", "--output", folder.Path().string()}), 0) << err.str();
  // Swatches of a full run: every file but the contact sheet.
  const std::size_t full = folder.Files().size() - 1;
  std::optional<Picture> sheet = ReadPng(folder / "contact-sheet.png");
  ASSERT_TRUE(sheet);
  ExpectTitled(*sheet, "Fennowick_shaders: every class and parameter set");

  ASSERT_EQ(Run({"--class", "Spoke", "--size", "8", "--output", folder.Path().string()}), 0) << err.str();
  EXPECT_THAT(folder.Files(), ElementsAre("Spoke-constant-value.png", "Spoke-default-value.png",
                                          "Spoke-twelve-value.png", "contact-sheet.png"));
  EXPECT_THAT(out.str(), HasSubstr("rendered 3 swatches (Spoke, every parameter set)"));
  // Spoke's three swatches are rewritten, so every other swatch of the full run is removed.
  EXPECT_THAT(out.str(), HasSubstr("removed " + std::to_string(full - 3) + " swatches of an earlier run"));
  sheet = ReadPng(folder / "contact-sheet.png");
  ASSERT_TRUE(sheet);
  ExpectTitled(*sheet, "Fennowick_shaders: Spoke, every parameter set");

  ASSERT_EQ(Run({"--class", "Spoke", "--set", "twelve", "--size", "8", "--output", folder.Path().string()}), 0);
  EXPECT_THAT(folder.Files(), ElementsAre("Spoke-twelve-value.png", "contact-sheet.png"));
  // Narrowing to the twelve set removes the constant and default swatches left from the previous
  // run.
  EXPECT_THAT(out.str(), HasSubstr("removed 2 swatches of an earlier run"));
  sheet = ReadPng(folder / "contact-sheet.png");
  ASSERT_TRUE(sheet);
  ExpectTitled(*sheet, "Fennowick_shaders: Spoke, parameter set twelve");

  // Files the renderer does not name are never its to remove.
  std::ofstream(folder / "Spoke-notes.png") << "not a swatch";
  std::ofstream(folder / "notes.txt") << "not a swatch";
  ASSERT_EQ(Run({"--class", "Spoke", "--set", "default", "--size", "8", "--output", folder.Path().string()}), 0);
  EXPECT_THAT(folder.Files(),
              ElementsAre("Spoke-default-value.png", "Spoke-notes.png", "contact-sheet.png", "notes.txt"));
  // Only the twelve swatch is removed; Spoke-notes.png and notes.txt stay even though one of them
  // shares the class prefix.
  EXPECT_THAT(out.str(), HasSubstr("removed 1 swatch of an earlier run"));
}

TEST_F(RenderCommand, MakesAMissingOutputFolder)
{
  const std::filesystem::path nested = folder / "a" / "b";
  // Two missing levels below the temporary folder must both be made.
  ASSERT_EQ(Run({"--class", "Spoke", "--set", "default", "--size", "8", "--output", nested.string()}), 0) << err.str();
  EXPECT_TRUE(std::filesystem::exists(nested / "Spoke-default-value.png"));
}

TEST_F(RenderCommand, ListsEveryClassWithItsSets)
{
  ASSERT_EQ(Run({"--list"}), 0);
  // Each class must have a line of its name, a colon, then its set names separated by spaces, in
  // catalogue order.
  for (const ShaderDescription& shader : ShaderCatalogue())
  {
    std::string line = shader.name + ":";
    for (const ParameterSet& set : shader.sets)
      line += " " + set.name;
    EXPECT_THAT(out.str(), HasSubstr(line + "\n"));
  }
}

TEST_F(RenderCommand, HelpNamesTheProgramAsItIsRunAndTheDefaultsThatApply)
{
  // The program path as run must appear unchanged in the second usage line.
  ASSERT_EQ(Run({"--help"}, "build/release/host/swatch/fennowick_render"), 0);
  EXPECT_THAT(out.str(), HasSubstr("Usage: tools/render.sh [options]\n"));
  EXPECT_THAT(out.str(), HasSubstr("   or: build/release/host/swatch/fennowick_render [options]\n"));
  EXPECT_THAT(out.str(), HasSubstr("(default 128)"));
  // A swatch's shaders get 4 GiB unless --shader-memory says otherwise.
  EXPECT_THAT(out.str(), HasSubstr("in MiB (default 4096)"));
  EXPECT_THAT(out.str(), HasSubstr("(default " + DefaultOutputFolder().string() + ")"));
  EXPECT_THAT(out.str(), HasSubstr("(default " + LoadedModule::BuiltModulePath().string() + ")"));
  // Where the script that builds and runs the program has the pictures go.
  EXPECT_EQ(DefaultOutputFolder().filename(), "renders");
  EXPECT_EQ(DefaultOutputFolder().parent_path().filename(), "build");
  EXPECT_TRUE(DefaultOutputFolder().is_absolute());
  EXPECT_TRUE(err.str().empty());
}

TEST_P(RenderCommandUsage, IsRefusedBeforeAnythingIsWritten)
{
  // The output folder is a subfolder that does not exist yet. The check on the folder's files
  // shows it is never made for a refused run.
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
    UsageCase{"SizeJustTooSmall", {"--size", "7"}, "not '7'"},
    UsageCase{"SizeTooLarge", {"--size", "2049"}, "not '2049'"},
    UsageCase{"SizeNotANumber", {"--size", "12x"}, "not '12x'"},
    UsageCase{"SizeBeyondInt", {"--size", "99999999999"}, "not '99999999999'"},
    UsageCase{"ThreeSamples", {"--samples", "3"}, "the samples of each pixel must be 1, 4 or 16, not '3'"},
    UsageCase{"SamplesNotANumber", {"--samples", "4x"}, "not '4x'"},
    UsageCase{"MissingValue", {"--class"}, "--class needs a value"},
    UsageCase{"EmptyOutput", {"--output", ""}, "--output needs a folder, not an empty path"},
    UsageCase{"EmptyModule", {"--module", ""}, "--module needs a library, not an empty path"},
    UsageCase{"UnknownArgument", {"--colour"}, "unknown argument '--colour'"}),
  NamedAfterCase());

TEST_F(RenderCommand, TakesEverySizeFromTheSmallestToTheLargest)
{
  // Both ends of the accepted 8 to 2048 range pass; --list avoids a render at 2048.
  for (const char* size : {"8", "2048"})
  {
    EXPECT_EQ(Run({"--size", size, "--list"}), 0) << size << ": " << err.str();
  }
}

TEST_F(RenderCommand, NamesTheModuleAsGivenAndWhatIsWrongWithIt)
{
  const std::filesystem::path text = folder / "module.so";
  std::ofstream(text) << "not a shared library";
  const std::filesystem::path output = folder / "out";
  const struct
  {
    std::filesystem::path module;
    const char* wrong;
  } modules[] = {
    {folder / "missing.so", "no such file"},
    {folder.Path(), "a folder, not a shared library"},
    {text, "not a shared library"},
    // An ELF file, but one a linker takes, not a loader.
    {FENNOWICK_RELOCATABLE_OBJECT_PATH, "not a shared library"},
    // A shared library that loads but is not a module.
    {FENNOWICK_RUNTIME_LIBRARY_PATH,
     "lacks the module's exports MCDllInit, MCDllGetClassObject, MCDllCanUnloadNow, MCDllCleanUp, "
     "MCDllInitExceptionTranslator, MCDllCleanUpExceptionTranslator"},
  };
  for (const auto& module : modules)
  {
    // Each module must fail with the same prefix followed by its own reason, and with nothing on
    // standard output.
    EXPECT_EQ(Run({"--module", module.module.string(), "--output", output.string()}), kFailure);
    EXPECT_EQ(err.str(), "fennowick_render: cannot load the module " + module.module.string() + ": " + module.wrong +
                           "\n");
    EXPECT_TRUE(out.str().empty());
    EXPECT_FALSE(std::filesystem::exists(output)) << "nothing is made before the module loads";
  }
}

namespace {

// The id of a process that has ended.
pid_t EndedProcess()
{
  // The child exits at once. The parent waits for it, so the returned id is of a process that has
  // ended and been reaped.
  const pid_t child = ::fork();
  if (child == 0)
    ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

} // namespace

// A run holds the folder's lock, so no other writes there: every partial
// file of the renderer's names is a run's that ended while writing, whatever
// process id it carries, a running process's or this run's own among them.
TEST_F(RenderCommand, RemovesEveryPartialFileOfItsNamesAndNoOther)
{
  const std::string ended = std::to_string(EndedProcess());
  // Five names follow the renderer's pattern: a swatch or sheet name, then an optional process id
  // and ".part". They cover an ended process, the running parent, this process and no id, and they
  // include Drip files although only Spoke is rendered. The last three do not follow the pattern.
  for (const std::string& name :
       {"Spoke-default-value.png." + ended + ".part", "Drip-default-value.png." + std::to_string(::getppid()) + ".part",
        "Spoke-twelve-value.png." + std::to_string(::getpid()) + ".part", std::string("contact-sheet.png.part"),
        std::string("Drip-default-vector.png.part"),
        // Not the renderer's.
        "notes.txt." + ended + ".part", std::string("Spoke-default-value.png.x.part"), std::string("Spoke.part")})
    std::ofstream(folder / name) << "partial";

  ASSERT_EQ(Run({"--class", "Spoke", "--set", "default", "--size", "8", "--output", folder.Path().string()}), 0)
    << err.str();
  // Only the three names outside the pattern are left beside the new swatch and sheet.
  EXPECT_THAT(folder.Files(), ElementsAre("Spoke-default-value.png", "Spoke-default-value.png.x.part", "Spoke.part",
                                          "contact-sheet.png", "notes.txt." + ended + ".part"));
  EXPECT_THAT(out.str(), HasSubstr("removed 5 partial files of a run that ended while writing\n"));
}

TEST_F(RenderCommand, TakesClassAndSetNamesWhateverTheirCase)
{
  // Names are matched regardless of case, but the files take the catalogue's spelling, such as
  // Spoke and twelve.
  ASSERT_EQ(Run({"--class", "SPOKE", "--set", "Twelve", "--size", "8", "--output", folder.Path().string()}), 0)
    << err.str();
  EXPECT_THAT(folder.Files(), ElementsAre("Spoke-twelve-value.png", "contact-sheet.png"));
}

TEST_F(RenderCommand, FailsClearlyWhenTheOutputFolderCannotBeWritten)
{
  // A file where the folder should be: no folder can be made there or below it.
  const std::filesystem::path file = folder / "taken";
  std::ofstream(file) << "a file";
  // Fails both where the output path is a file and where it lies below one.
  for (const std::filesystem::path& output : {file, file / "below"})
  {
    EXPECT_EQ(Run({"--class", "Spoke", "--output", output.string()}), kFailure);
    // Named through the links TMPDIR may lead through.
    EXPECT_THAT(err.str(),
                HasSubstr("cannot write to the output folder " + std::filesystem::weakly_canonical(output).string()));
  }
  // The failed runs leave the folder as they found it.
  EXPECT_THAT(folder.Files(), ElementsAre("taken"));
}
