// The render program as a user runs it, each run in a process of its own.
#include <grp.h>
#include <pwd.h>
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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/commands/OutputFolderLock.h"
#include "host/core/LoadedModule.h"
#include "tests/CaseNames.h"
#include "tests/Deadline.h"
#include "tests/host/FileContents.h"
#include "tests/host/TemporaryFolder.h"
#include "tests/host/rendering/PngReading.h"

extern char** environ;

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBuiltWithAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kBuiltWithAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kBuiltWithAddressSanitizer = false;
#endif

// A file system of the program's own, in a mount namespace of its own.
struct OwnMount
{
  std::filesystem::path at;
  unsigned long flags = 0;
  // tmpfs's options, its size for one.
  std::string options{};
};

// A user the program runs as.
struct User
{
  uid_t uid;
  gid_t gid;
};

// How the program is started, besides its arguments.
struct Launch
{
  // TMPDIR's value; none starts the program without one.
  std::optional<std::filesystem::path> temporary{};
  // The folder it starts in; empty: the test's own.
  std::filesystem::path workingFolder{};
  // As under nohup.
  bool hangUpIgnored = false;
  std::optional<OwnMount> mount{};
  // In a PID namespace of its own, as in a container sharing the output folder.
  bool ownPidNamespace = false;
  // None: the test's own user.
  std::optional<User> user{};
  // The largest file it may write (RLIMIT_FSIZE), SIGXFSZ ignored so that a
  // write beyond fails with EFBIG.
  std::optional<rlim_t> largestFile{};
};

// The program's exit status when it could not be started as asked: the
// test's machine does not let it mount a file system of its own, or else.
constexpr int kCannotMount = 125;
constexpr int kCannotStart = 127;
// What unshare(1) answers when the machine does not let it make a namespace.
constexpr const char* kUnshareRefused = "unshare: unshare failed";

// The signals the program heeds, which the child sets as a user's shell
// would, whatever this suite inherited: started in a shell's background it
// ignores SIGINT and SIGQUIT, under nohup SIGHUP.
constexpr std::array kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The program started with `arguments` as `start` says, its standard output
// and error into files. Killed and waited for at the end if it still runs.
class RenderProgram
{
public:
  RenderProgram(const std::vector<std::string>& arguments, const Launch& start, const std::filesystem::path& out,
                const std::filesystem::path& err)
  {
    std::vector<std::string> texts;
    if (start.ownPidNamespace)
      texts = {"/usr/bin/unshare", "--pid", "--kill-child", "--"};
    texts.emplace_back(FENNOWICK_RENDER_PROGRAM_PATH);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment;
    if (start.temporary)
      environment.push_back("TMPDIR=" + start.temporary->string());
    for (char** variable = environ; *variable != nullptr; ++variable)
      if (!std::string_view(*variable).starts_with("TMPDIR="))
        environment.emplace_back(*variable);
    const std::vector<char*> argv = Pointers(texts);
    const std::vector<char*> envp = Pointers(environment);
    const std::array<File, 3> streams{File(std::fopen("/dev/null", "r")), File(std::fopen(out.c_str(), "w")),
                                      File(std::fopen(err.c_str(), "w"))};
    if (!std::ranges::all_of(streams, [](const File& file) { return file != nullptr; }))
      return;
    const std::array<int, 3> descriptors{::fileno(streams[0].get()), ::fileno(streams[1].get()),
                                         ::fileno(streams[2].get())};
    fPid = ::fork();
    if (fPid == 0)
      RunChild(argv, envp, start, descriptors);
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

  // Waits for it to end; its wait status. Past the deadline, kills it and
  // fails, naming the wait.
  int Wait()
  {
    if (!Started())
      return -1;
    if (!deadline::Within([this] { return !Running(); }))
    {
      ADD_FAILURE() << "the render program did not end within " << deadline::kHungAfter.count() << " s";
      ::kill(fPid, SIGKILL);
      int status = 0;
      ::waitpid(fPid, &status, 0);
      fStatus = status;
      return -1;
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
                                    const Launch& start, const std::array<int, 3>& streams)
  {
    if (start.mount &&
        (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
         ::mount("tmpfs", start.mount->at.c_str(), "tmpfs", start.mount->flags, start.mount->options.c_str()) != 0))
      ::_exit(kCannotMount);
    if (!start.workingFolder.empty() && ::chdir(start.workingFolder.c_str()) != 0)
      ::_exit(kCannotStart);
    for (const int signal : kEndingSignals)
      ::signal(signal, signal == SIGHUP && start.hangUpIgnored ? SIG_IGN : SIG_DFL);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (start.largestFile)
    {
      const rlimit largest{*start.largestFile, *start.largestFile};
      ::signal(SIGXFSZ, SIG_IGN);
      ::setrlimit(RLIMIT_FSIZE, &largest);
    }
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (start.user && (::setgroups(0, nullptr) != 0 || ::setgid(start.user->gid) != 0 ||
                       ::setuid(start.user->uid) != 0))
      ::_exit(kCannotStart);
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

bool IsPicture(const std::string& name)
{
  return name.ends_with(".png");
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
      if (std::ranges::any_of(files, IsPartial) && std::ranges::any_of(files, IsPicture))
      {
        program->Stop();
        std::vector<std::string> stopped = output.Files();
        if (std::ranges::any_of(stopped, IsPartial))
        {
          // The folder's lock file aside.
          std::erase_if(stopped, [](const std::string& name) { return !IsPicture(name); });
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

// How the program names a folder: through the links TMPDIR may lead through.
std::filesystem::path Plain(const TemporaryFolder& folder)
{
  return std::filesystem::canonical(folder.Path());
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

class RenderEndedUnheeded : public RenderRun, public ::testing::WithParamInterface<EndingSignal>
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

// Nothing can clean up after a kill, a crash or a signal the program does
// not handle: the module leaves nothing in the temporary folder, and the
// partial file of the swatch being written goes with the next run into the
// folder.
TEST_P(RenderEndedUnheeded, LeavesOnlyItsPartialFileWhichTheNextRunRemoves)
{
  Start(Arguments(kLongRender, output));
  StopWhileWritingASwatch();
  program->Signal(GetParam().number);
  program->Signal(SIGCONT);
  const int status = program->Wait();
  // A sanitizer's own handler reports a crash and exits with a failure
  // instead, or aborts when the signal meets it inside the sanitizer's code.
  if (WIFEXITED(status))
    EXPECT_NE(WEXITSTATUS(status), 0);
  else if (kBuiltWithAddressSanitizer && WTERMSIG(status) == SIGABRT)
    SUCCEED();
  else
    EXPECT_EQ(WTERMSIG(status), GetParam().number) << "status " << status;
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
  ASSERT_EQ(std::ranges::count_if(output.Files(), IsPartial), 1);

  Start(Arguments(kShortRender, output));
  ExpectFinished();
  EXPECT_THAT(FileContents(folder / "stdout"), HasSubstr("removed 1 partial file of a run that ended while writing\n"));
  EXPECT_THAT(output.Files(), ElementsAre("Spoke-default-value.png", "contact-sheet.png"));
}

INSTANTIATE_TEST_SUITE_P(Signals, RenderEndedUnheeded,
                         ::testing::Values(EndingSignal{SIGKILL, "SIGKILL"}, EndingSignal{SIGSEGV, "SIGSEGV"},
                                           EndingSignal{SIGXFSZ, "SIGXFSZ"}, EndingSignal{SIGALRM, "SIGALRM"}),
                         NamedAfterCase());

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
                          return Launch{.temporary = temporary,
                                        .mount = OwnMount{temporary, MS_NOEXEC | MS_NOSUID | MS_NODEV}};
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

// As from a script run in a folder of the user's: relative paths are the
// user's, and the folder is named, and made, in its plain form. TMPDIR may
// lead through a link, which the program's own folder does not show.
TEST_F(RenderRun, TakesRelativePathsFromTheFolderItStartsInAndNamesWhereThePicturesAre)
{
  const std::filesystem::path caller = output.Path();
  const std::filesystem::path module = std::filesystem::relative(LoadedModule::BuiltModulePath(), caller);
  ASSERT_TRUE(module.is_relative());
  Launch launch = Usual();
  launch.workingFolder = caller;
  Start({"--class", "Spoke", "--set", "default", "--size", "8", "--output", "./sub/../renders", "--module",
         module.string()},
        launch);
  ExpectFinished();
  const std::filesystem::path renders = std::filesystem::canonical(caller) / "renders";
  EXPECT_TRUE(std::filesystem::exists(renders / "Spoke-default-value.png"));
  EXPECT_THAT(output.Files(), ElementsAre("renders"));
  EXPECT_THAT(FileContents(folder / "stdout"), HasSubstr(" into " + renders.string() + "; contact sheet: " +
                                                     (renders / "contact-sheet.png").string() + "\n"));
}

namespace {

std::string WaitingLine(const TemporaryFolder& output)
{
  return "fennowick_render: waiting for another render into " + Plain(output).string() + " to finish\n";
}

// Waits for `second` to say it waits for the folder; expects it to, and to
// have touched nothing there.
void ExpectWaiting(RenderProgram& second, const std::filesystem::path& err, const TemporaryFolder& output)
{
  const std::vector<std::string> before = output.Files();
  ASSERT_TRUE(deadline::Within([&] { return FileContents(err) == WaitingLine(output) || !second.Running(); }));
  ASSERT_TRUE(second.Running()) << "it ended without waiting: " << FileContents(err);
  EXPECT_EQ(output.Files(), before);
}

// Expects a run to have ended well; says nothing of what it wrote on standard error.
void ExpectEndedWell(RenderProgram& run, const std::filesystem::path& err)
{
  const int status = run.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << FileContents(err);
}

// Expects each named swatch to be a picture of `size` pixels.
void ExpectSwatchesOfSize(const TemporaryFolder& output, const std::vector<std::string>& names, int size)
{
  for (const std::string& name : names)
  {
    const std::optional<Picture> swatch = ReadPng(output / name);
    ASSERT_TRUE(swatch) << name;
    EXPECT_EQ(swatch->Width(), size) << name;
  }
}

const std::vector<std::string> kEverySpoke{"Spoke-constant-value.png", "Spoke-default-value.png",
                                           "Spoke-twelve-value.png"};

} // namespace

namespace {

struct SecondRun
{
  const char* name;
  bool ownPidNamespace;
};

class RenderIntoABusyFolder : public RenderRun, public ::testing::WithParamInterface<SecondRun>
{
};

} // namespace

// The second run waits while the first is stopped in the middle of writing
// a swatch that the second writes too, leaving its partial file alone, and
// both then finish whole. The folder's lock is no process id: a run from
// another PID namespace, as from a container sharing the folder, waits all
// the same.
TEST_P(RenderIntoABusyFolder, TheSecondRunWaitsForTheFirstAndBothFinishWhole)
{
  const std::vector<std::string> arguments = Arguments({"--class", "Spoke", "--size", "256"}, output);
  Start(arguments);
  StopWhileWritingASwatch();
  Launch elsewhere = Usual();
  elsewhere.ownPidNamespace = GetParam().ownPidNamespace;
  RenderProgram second(arguments, elsewhere, folder / "second-stdout", folder / "second-stderr");
  ASSERT_TRUE(second.Started());
  ASSERT_TRUE(deadline::Within([&] { return !FileContents(folder / "second-stderr").empty() || !second.Running(); }));
  if (FileContents(folder / "second-stderr").starts_with(kUnshareRefused))
  {
    program->Signal(SIGCONT);
    GTEST_SKIP() << "this machine does not let the test start a run in a PID namespace of its own: "
                 << FileContents(folder / "second-stderr");
  }
  ExpectWaiting(second, folder / "second-stderr", output);

  program->Signal(SIGCONT);
  ExpectFinished();
  ExpectEndedWell(second, folder / "second-stderr");
  EXPECT_EQ(FileContents(folder / "second-stderr"), WaitingLine(output));
  EXPECT_THAT(FileContents(folder / "second-stdout"), Not(HasSubstr("partial file")));
  ExpectWholePictures(output);
  EXPECT_EQ(output.Files().size(), kEverySpoke.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(PidNamespaces, RenderIntoABusyFolder,
                         ::testing::Values(SecondRun{"FromTheSamePidNamespace", false},
                                           SecondRun{"FromAnotherPidNamespace", true}),
                         NamedAfterCase());

// A second run of another choice waits for the first, which then holds every
// swatch it names and its sheet shows; the second then makes the folder its own.
TEST_F(RenderRun, ASecondRunOfOtherSwatchesWaitsAndEachEndsWithWhatItReports)
{
  Start(Arguments({"--class", "Spoke", "--size", "256"}, output));
  StopWhileWritingASwatch();
  RenderProgram second(Arguments(kShortRender, output), Usual(), folder / "second-stdout", folder / "second-stderr");
  ASSERT_TRUE(second.Started());
  ExpectWaiting(second, folder / "second-stderr", output);
  second.Stop();

  program->Signal(SIGCONT);
  ExpectFinished();
  EXPECT_THAT(FileContents(folder / "stdout"), HasSubstr("rendered 3 swatches"));
  std::vector<std::string> sheetAndSwatches = kEverySpoke;
  sheetAndSwatches.emplace_back("contact-sheet.png");
  EXPECT_EQ(output.Files(), sheetAndSwatches);
  ExpectSwatchesOfSize(output, kEverySpoke, 256);

  second.Signal(SIGCONT);
  ExpectEndedWell(second, folder / "second-stderr");
  EXPECT_THAT(FileContents(folder / "second-stdout"), HasSubstr("rendered 1 swatch "));
  EXPECT_THAT(output.Files(), ElementsAre("Spoke-default-value.png", "contact-sheet.png"));
  ExpectSwatchesOfSize(output, {"Spoke-default-value.png"}, 8);
}

// The lock is the folder's own: a run into another folder goes ahead while
// one into a held folder waits, touching nothing, until it is let go.
TEST_F(RenderRun, WaitsForTheLockOnItsFolderAndOnlyOnThat)
{
  std::optional<OutputFolderLock> held;
  std::ostringstream heldSays;
  held.emplace(output.Path(), heldSays);
  Start(Arguments(kShortRender, output));
  ExpectWaiting(*program, folder / "stderr", output);

  const TemporaryFolder elsewhere;
  RenderProgram other(Arguments(kShortRender, elsewhere), Usual(), folder / "other-stdout", folder / "other-stderr");
  ASSERT_TRUE(other.Started());
  ExpectEndedWell(other, folder / "other-stderr");
  EXPECT_EQ(FileContents(folder / "other-stderr"), "");
  EXPECT_TRUE(program->Running());

  held.reset();
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(*program, folder / "stderr"));
  EXPECT_EQ(FileContents(folder / "stderr"), WaitingLine(output));
  EXPECT_THAT(output.Files(), ElementsAre("Spoke-default-value.png", "contact-sheet.png"));
  EXPECT_EQ(heldSays.str(), "");
}

namespace {

// The user a test runs the program as to have it meet the folder's
// permissions: root passes them by, so a root's test runs it as nobody.
std::optional<User> UserWhomPermissionsBind()
{
  if (::geteuid() != 0)
    return User{::geteuid(), ::getegid()};
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr)
    return std::nullopt;
  return User{nobody->pw_uid, nobody->pw_gid};
}

} // namespace

// A folder its owner may write in but not list: the partial files of ended
// runs cannot be looked for, which the summary notes, and all else goes on.
TEST_F(RenderRun, RendersIntoAFolderItMayWriteButNotList)
{
  const std::optional<User> user = UserWhomPermissionsBind();
  if (!user)
    GTEST_SKIP() << "runs as root, and finds no user nobody to run the program as";
  ASSERT_EQ(::chown(output.Path().c_str(), user->uid, user->gid), 0);
  std::filesystem::permissions(output.Path(), std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec);
  Launch launch = Usual();
  launch.user = user;
  Start(Arguments(kShortRender, output), launch);
  ExpectFinished();
  EXPECT_THAT(FileContents(folder / "stdout"),
              HasSubstr("did not look for partial files of an ended run in " + Plain(output).string() +
                        ", which cannot be listed: Permission denied\n"));
  std::filesystem::permissions(output.Path(), std::filesystem::perms::owner_all);
  EXPECT_THAT(output.Files(), ElementsAre("Spoke-default-value.png", "contact-sheet.png"));
}

namespace {

// A write that fails only once the picture's last bytes go out: each file
// is smaller than the stream's buffer, so the disk's answer comes at the
// flush, for the contact sheet, after the swatch fitted.
struct WriteFailureCase
{
  const char* name;
  Launch (*launch)(const std::filesystem::path& output);
  const char* reason;
};

using case_names::PrintTo;

class RenderFailingToWrite : public RenderRun, public ::testing::WithParamInterface<WriteFailureCase>
{
};

} // namespace

TEST_P(RenderFailingToWrite, FailsNamingTheFileAndWhyAndLeavesNoSheet)
{
  Start(Arguments(kShortRender, output), GetParam().launch(output.Path()));
  const int status = program->Wait();
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotMount)
    GTEST_SKIP() << "this machine does not let the test mount a file system of its own, in a mount namespace of "
                    "its own, which takes root";
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(FileContents(folder / "stderr"), "fennowick_render: cannot write " +
                                                 (Plain(output) / "contact-sheet.png.part").string() + ": " +
                                                 GetParam().reason + "\n");
  EXPECT_EQ(FileContents(folder / "stdout"), "");
  // A file system of its own is gone with it; a limit leaves the folder to see.
  if (!GetParam().launch(output.Path()).mount)
  {
    EXPECT_THAT(output.Files(), ElementsAre("Spoke-default-value.png"));
  }
}

INSTANTIATE_TEST_SUITE_P(
  Failures, RenderFailingToWrite,
  ::testing::Values(WriteFailureCase{"FullDisk",
                                     [](const std::filesystem::path& output) {
                                       return Launch{.mount = OwnMount{output, MS_NOSUID | MS_NODEV, "size=4k"}};
                                     },
                                     "No space left on device"},
                    WriteFailureCase{"FileSizeLimit",
                                     [](const std::filesystem::path&) { return Launch{.largestFile = 1024}; },
                                     "File too large"}),
  NamedAfterCase());
