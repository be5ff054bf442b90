// The render program as a user runs it, each run in a process of its own.
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/LoadedModule.h"
#include "tests/CaseNames.h"
#include "tests/host/swatch/FileContents.h"
#include "tests/host/swatch/PngReading.h"
#include "tests/host/swatch/TemporaryFolder.h"

extern char** environ;

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// How the program is started, besides its arguments.
struct Launch
{
  // TMPDIR's value; none starts the program without one.
  std::optional<std::filesystem::path> temporary{};
  // The folder it starts in; empty: the test's own.
  std::filesystem::path workingFolder{};
  // As under nohup.
  bool hangUpIgnored = false;
  // Whether the temporary folder is a file system of the program's own,
  // mounted noexec as hardened machines mount theirs.
  bool temporaryNoexec = false;
};

// The program's exit status when it could not be started as asked: the
// test's machine does not let it mount a file system of its own, or else.
constexpr int kCannotMount = 125;
constexpr int kCannotStart = 127;

// The program started with `arguments` as `start` says, its standard output
// and error into files. Killed and waited for at the end if it still runs.
class RenderProgram
{
public:
  RenderProgram(const std::vector<std::string>& arguments, const Launch& start, const std::filesystem::path& out,
                const std::filesystem::path& err)
  {
    std::vector<std::string> texts{FENNOWICK_RENDER_PROGRAM_PATH};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment;
    if (start.temporary)
      environment.push_back("TMPDIR=" + start.temporary->string());
    for (char** variable = environ; *variable != nullptr; ++variable)
      if (!std::string_view(*variable).starts_with("TMPDIR="))
        environment.emplace_back(*variable);
    const std::vector<char*> argv = Pointers(texts);
    const std::vector<char*> envp = Pointers(environment);
    const std::string mountPoint = start.temporaryNoexec ? start.temporary.value().string() : std::string();
    const std::array<File, 3> streams{File(std::fopen("/dev/null", "r")), File(std::fopen(out.c_str(), "w")),
                                      File(std::fopen(err.c_str(), "w"))};
    if (!std::ranges::all_of(streams, [](const File& file) { return file != nullptr; }))
      return;
    const std::array<int, 3> descriptors{::fileno(streams[0].get()), ::fileno(streams[1].get()),
                                         ::fileno(streams[2].get())};
    fPid = ::fork();
    if (fPid == 0)
      RunChild(argv, envp, start, mountPoint, descriptors);
  }
  RenderProgram(const RenderProgram&) = delete;
  RenderProgram& operator=(const RenderProgram&) = delete;
  ~RenderProgram()
  {
    if (Running())
    {
      ::kill(fPid, SIGKILL);
      Wait();
    }
  }

  bool Started() const { return fPid > 0; }
  void Signal(int signal) const { ::kill(fPid, signal); }

  // Whether it has not ended yet.
  bool Running()
  {
    if (!Started() || fStatus)
      return false;
    int status = 0;
    if (::waitpid(fPid, &status, WNOHANG) == fPid && (WIFEXITED(status) || WIFSIGNALED(status)))
      fStatus = status;
    return !fStatus;
  }

  // Stops it where it is; answers once it has stopped, or ended.
  void Stop()
  {
    Signal(SIGSTOP);
    int status = 0;
    if (::waitpid(fPid, &status, WUNTRACED) == fPid && (WIFEXITED(status) || WIFSIGNALED(status)))
      fStatus = status;
  }

  // Waits for it to end; its wait status.
  int Wait()
  {
    while (!fStatus)
    {
      int status = 0;
      if (::waitpid(fPid, &status, 0) != fPid)
        return -1;
      if (WIFEXITED(status) || WIFSIGNALED(status))
        fStatus = status;
    }
    return *fStatus;
  }

private:
  // The texts as the null-terminated array of C strings exec takes.
  static std::vector<char*> Pointers(std::vector<std::string>& texts)
  {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts)
      pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  struct FileCloser
  {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  using File = std::unique_ptr<std::FILE, FileCloser>;

  // In the forked child: only calls that are safe between fork and exec.
  // `streams` become its standard input, output and error. No core file is
  // written for a signal that would write one.
  [[noreturn]] static void RunChild(const std::vector<char*>& argv, const std::vector<char*>& envp,
                                    const Launch& start, const std::string& mountPoint,
                                    const std::array<int, 3>& streams)
  {
    if (!mountPoint.empty() &&
        (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
         ::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_NOEXEC | MS_NOSUID | MS_NODEV, nullptr) != 0))
      ::_exit(kCannotMount);
    if (!start.workingFolder.empty() && ::chdir(start.workingFolder.c_str()) != 0)
      ::_exit(kCannotStart);
    if (start.hangUpIgnored)
      ::signal(SIGHUP, SIG_IGN);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    for (int stream = 0; stream < 3; ++stream)
      ::dup2(streams.at(static_cast<std::size_t>(stream)), stream);
    for (const int stream : streams)
      if (stream > STDERR_FILENO)
        ::close(stream);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(kCannotStart);
  }

  pid_t fPid = -1;
  std::optional<int> fStatus;
};

bool IsPartial(const std::string& name)
{
  return name.ends_with(".part");
}

// Runs of the program, each with a temporary folder (TMPDIR) and an output
// folder of the test's own, which nothing but the test writes besides the run.
class RenderRun : public ::testing::Test
{
protected:
  // TMPDIR the test's own folder, which a run must leave as it was.
  Launch Usual() const { return {.temporary = temporary.Path()}; }

  void Start(const std::vector<std::string>& arguments, const Launch& launch)
  {
    program.emplace(arguments, launch, folder / "stdout", folder / "stderr");
    ASSERT_TRUE(program->Started());
  }
  void Start(const std::vector<std::string>& arguments) { Start(arguments, Usual()); }

  // Stops the program while it writes a swatch, at least one finished before
  // it; answers the finished ones.
  std::set<std::string> StopWhileWritingASwatch()
  {
    for (;;)
    {
      const std::vector<std::string> files = output.Files();
      if (std::ranges::any_of(files, IsPartial) && !std::ranges::all_of(files, IsPartial))
      {
        program->Stop();
        std::vector<std::string> stopped = output.Files();
        if (std::ranges::any_of(stopped, IsPartial))
        {
          std::erase_if(stopped, IsPartial);
          return {stopped.begin(), stopped.end()};
        }
        program->Signal(SIGCONT);
      }
      if (!program->Running())
      {
        ADD_FAILURE() << "the render ended before it was found writing a swatch";
        return {};
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }

  // Waits for the run to end; expects it to have finished well, saying nothing but its summary.
  void ExpectFinished()
  {
    const int status = program->Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << FileContents(folder / "stderr");
    EXPECT_EQ(FileContents(folder / "stderr"), "");
  }

  TemporaryFolder folder;
  TemporaryFolder temporary;
  TemporaryFolder output;
  std::optional<RenderProgram> program;
};

// A render of every class at a size that takes a while.
const std::vector<std::string> kLongRender{"--size", "256"};
const std::vector<std::string> kShortRender{"--class", "Spoke", "--set", "default", "--size", "8"};

std::vector<std::string> Arguments(std::vector<std::string> arguments, const TemporaryFolder& output)
{
  arguments.emplace_back("--output");
  arguments.push_back(output.Path().string());
  return arguments;
}

// Expects every file in `folder` to be a whole picture and none partial.
void ExpectWholePictures(const TemporaryFolder& folder)
{
  for (const std::string& file : folder.Files())
  {
    EXPECT_FALSE(IsPartial(file)) << file;
    EXPECT_TRUE(ReadPng(folder / file)) << file << " is whole";
  }
}

struct EndingSignal
{
  int number;
  const char* name;
};

std::string CaseName(const EndingSignal& signal)
{
  return signal.name;
}

void PrintTo(const EndingSignal& signal, std::ostream* out)
{
  *out << signal.name;
}

class RenderInterrupted : public RenderRun, public ::testing::WithParamInterface<EndingSignal>
{
};

// What TMPDIR is when the program starts.
struct TemporaryFolderCase
{
  const char* name;
  // The launch, given the test's own folders for the temporary folder.
  Launch (*launch)(const std::filesystem::path& temporary);
};

using case_names::PrintTo;

class RenderWithTemporaryFolder : public RenderRun, public ::testing::WithParamInterface<TemporaryFolderCase>
{
};

} // namespace

TEST_P(RenderInterrupted, RemovesTheSwatchBeingWrittenKeepsTheFinishedAndEndsAsTheSignalDoes)
{
  Start(Arguments(kLongRender, output));
  const std::set<std::string> finished = StopWhileWritingASwatch();
  ASSERT_FALSE(finished.empty());

  program->Signal(GetParam().number);
  program->Signal(SIGCONT);
  const int status = program->Wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), GetParam().number);

  const std::vector<std::string> left = output.Files();
  EXPECT_EQ(std::set<std::string>(left.begin(), left.end()), finished);
  ExpectWholePictures(output);
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
  EXPECT_EQ(FileContents(folder / "stderr"), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, RenderInterrupted,
                         ::testing::Values(EndingSignal{SIGINT, "SIGINT"}, EndingSignal{SIGTERM, "SIGTERM"},
                                           EndingSignal{SIGHUP, "SIGHUP"}, EndingSignal{SIGQUIT, "SIGQUIT"}),
                         NamedAfterCase());

// Nothing can clean up after a kill: the module leaves nothing in the
// temporary folder, and the partial file of the swatch being written goes
// with the next run into the folder.
TEST_F(RenderRun, AKilledRenderLeavesOnlyItsPartialFileWhichTheNextRunRemoves)
{
  Start(Arguments(kLongRender, output));
  StopWhileWritingASwatch();
  program->Signal(SIGKILL);
  const int status = program->Wait();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
  ASSERT_EQ(std::ranges::count_if(output.Files(), IsPartial), 1);

  Start(Arguments(kShortRender, output));
  ExpectFinished();
  EXPECT_THAT(FileContents(folder / "stdout"), HasSubstr("removed 1 partial file of a run that ended while writing\n"));
  EXPECT_THAT(output.Files(), ElementsAre("Spoke-default-value.png", "contact-sheet.png"));
}

// Standard error is a file here, as in a log: the summary alone, on standard output.
TEST_F(RenderRun, WritesOnlyTheSummaryIntoALog)
{
  Start(Arguments({"--class", "Spoke", "--size", "8"}, output));
  ExpectFinished();
  EXPECT_THAT(FileContents(folder / "stdout"),
              MatchesRegex("rendered 3 swatches \\(Spoke, every parameter set\\) of 8 x 8 pixels in [0-9.]+ s into "
                           "[^\n]+; contact sheet: [^\n]+\n"));
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
}

// The module is no file the temporary folder has to hold.
TEST_P(RenderWithTemporaryFolder, RendersAndLeavesNothingThere)
{
  const Launch launch = GetParam().launch(temporary.Path());
  const std::vector<std::string> before = temporary.Files();
  Start(Arguments(kShortRender, output), launch);
  const int status = program->Wait();
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotMount)
    GTEST_SKIP() << "this machine does not let the test mount a file system of its own, in a mount namespace of "
                    "its own, which takes root";
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << FileContents(folder / "stderr");
  EXPECT_EQ(FileContents(folder / "stderr"), "");
  EXPECT_THAT(output.Files(), ElementsAre("Spoke-default-value.png", "contact-sheet.png"));
  EXPECT_EQ(temporary.Files(), before);
}

INSTANTIATE_TEST_SUITE_P(
  TemporaryFolders, RenderWithTemporaryFolder,
  ::testing::Values(
    TemporaryFolderCase{"Unset", [](const std::filesystem::path&) { return Launch{}; }},
    TemporaryFolderCase{"Missing",
                        [](const std::filesystem::path& temporary) { return Launch{.temporary = temporary / "gone"}; }},
    TemporaryFolderCase{"AFile",
                        [](const std::filesystem::path& temporary) {
                          std::ofstream(temporary / "file") << "not a folder";
                          return Launch{.temporary = temporary / "file"};
                        }},
    TemporaryFolderCase{"MountedNoexec",
                        [](const std::filesystem::path& temporary) {
                          return Launch{.temporary = temporary, .temporaryNoexec = true};
                        }}),
  NamedAfterCase());

// Under nohup, or in a shell's background, a hang-up is not the program's to heed.
TEST_F(RenderRun, FinishesWhenStartedIgnoringHangUps)
{
  Launch launch = Usual();
  launch.hangUpIgnored = true;
  Start(Arguments({"--class", "Spoke", "--size", "256"}, output), launch);
  StopWhileWritingASwatch();
  program->Signal(SIGHUP);
  program->Signal(SIGCONT);
  ExpectFinished();
  EXPECT_THAT(output.Files(), ElementsAre("Spoke-constant-value.png", "Spoke-default-value.png",
                                          "Spoke-twelve-value.png", "contact-sheet.png"));
  ExpectWholePictures(output);
}

// The second run goes all the way through while the first is stopped in the
// middle of writing a swatch that the second writes too.
TEST_F(RenderRun, TwoRendersIntoOneFolderAtOnceBothFinishWhole)
{
  const std::vector<std::string> arguments = Arguments({"--class", "Spoke", "--size", "256"}, output);
  Start(arguments);
  StopWhileWritingASwatch();
  RenderProgram second(arguments, Usual(), folder / "second-stdout", folder / "second-stderr");
  ASSERT_TRUE(second.Started());
  const int status = second.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << FileContents(folder / "second-stderr");
  EXPECT_EQ(FileContents(folder / "second-stderr"), "");

  program->Signal(SIGCONT);
  ExpectFinished();
  EXPECT_THAT(output.Files(), ElementsAre("Spoke-constant-value.png", "Spoke-default-value.png",
                                          "Spoke-twelve-value.png", "contact-sheet.png"));
  ExpectWholePictures(output);
}

// As from a script run in a folder of the user's: relative paths are the user's.
TEST_F(RenderRun, TakesRelativePathsFromTheFolderItStartsInAndNamesWhereThePicturesAre)
{
  const std::filesystem::path caller = output.Path();
  const std::filesystem::path module = std::filesystem::relative(LoadedModule::BuiltModulePath(), caller);
  ASSERT_TRUE(module.is_relative());
  Launch launch = Usual();
  launch.workingFolder = caller;
  Start({"--class", "Spoke", "--set", "default", "--size", "8", "--output", "renders", "--module", module.string()},
        launch);
  ExpectFinished();
  const std::filesystem::path renders = caller / "renders";
  EXPECT_TRUE(std::filesystem::exists(renders / "Spoke-default-value.png"));
  EXPECT_THAT(FileContents(folder / "stdout"), HasSubstr(" into " + renders.string() + "; contact sheet: " +
                                                     (renders / "contact-sheet.png").string() + "\n"));
}
