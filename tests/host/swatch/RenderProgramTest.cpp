// The render program as a user runs it, each run in a process of its own.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/CaseNames.h"
#include "tests/host/swatch/PngReading.h"
#include "tests/host/swatch/TemporaryFolder.h"

extern char** environ;

namespace {

using ::testing::MatchesRegex;

// The program started with `arguments`, its temporary folder (TMPDIR) one
// of the test's own, its standard output and error into files. Killed and
// waited for at the end if it still runs.
class RenderProgram
{
public:
  RenderProgram(const std::vector<std::string>& arguments, const std::filesystem::path& temporary,
                const std::filesystem::path& out, const std::filesystem::path& err)
  {
    std::vector<std::string> texts{FENNOWICK_RENDER_PROGRAM_PATH};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment{"TMPDIR=" + temporary.string()};
    for (char** variable = environ; *variable != nullptr; ++variable)
      if (!std::string_view(*variable).starts_with("TMPDIR="))
        environment.emplace_back(*variable);

    posix_spawn_file_actions_t files;
    ::posix_spawn_file_actions_init(&files);
    ::posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::vector<char*> argv = Pointers(texts);
    const std::vector<char*> envp = Pointers(environment);
    if (::posix_spawn(&fPid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0)
      fPid = -1;
    ::posix_spawn_file_actions_destroy(&files);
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

  pid_t fPid = -1;
  std::optional<int> fStatus;
};

std::string Contents(const std::filesystem::path& path)
{
  std::ostringstream contents;
  contents << std::ifstream(path, std::ios::binary).rdbuf();
  return contents.str();
}

bool IsPartial(const std::string& name)
{
  return name.ends_with(".part");
}

// A render of every class into `out` at a size that takes a while, with the
// module's private copy going into `tmp`, both in a folder of the test's own.
class RenderRun : public ::testing::Test
{
protected:
  RenderRun()
  {
    std::filesystem::create_directory(temporary.Path());
    std::filesystem::create_directory(output.Path());
  }

  void Start(const std::vector<std::string>& arguments)
  {
    program.emplace(arguments, temporary.Path(), folder / "stdout", folder / "stderr");
    ASSERT_TRUE(program->Started());
  }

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

  TemporaryFolder folder;
  TemporaryFolder temporary;
  TemporaryFolder output;
  std::optional<RenderProgram> program;
};

const std::vector<std::string> kLongRender{"--size", "256"};

std::vector<std::string> Arguments(std::vector<std::string> arguments, const TemporaryFolder& output)
{
  arguments.emplace_back("--output");
  arguments.push_back(output.Path().string());
  return arguments;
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

} // namespace

TEST_P(RenderInterrupted, RemovesTheSwatchBeingWrittenKeepsTheFinishedAndEndsAsTheSignalDoes)
{
  Start(Arguments(kLongRender, output));
  const std::set<std::string> finished = StopWhileWritingASwatch();
  ASSERT_FALSE(finished.empty());
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Path())) << "the module's copy goes as soon as it is loaded";

  program->Signal(GetParam().number);
  program->Signal(SIGCONT);
  const int status = program->Wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), GetParam().number);

  const std::vector<std::string> left = output.Files();
  EXPECT_EQ(std::set<std::string>(left.begin(), left.end()), finished);
  for (const std::string& swatch : finished)
  {
    EXPECT_TRUE(ReadPng(output / swatch)) << swatch << " is whole";
  }
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
  EXPECT_EQ(Contents(folder / "stderr"), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, RenderInterrupted,
                         ::testing::Values(EndingSignal{SIGINT, "SIGINT"}, EndingSignal{SIGTERM, "SIGTERM"},
                                           EndingSignal{SIGHUP, "SIGHUP"}),
                         NamedAfterCase());

// Nothing can clean up after a kill: the module's copy is gone before it.
TEST_F(RenderRun, AKilledRenderLeavesNoCopyOfTheModule)
{
  Start(Arguments(kLongRender, output));
  StopWhileWritingASwatch();
  program->Signal(SIGKILL);
  const int status = program->Wait();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
}

// Standard error is a file here, as in a log: the summary alone, on standard output.
TEST_F(RenderRun, WritesOnlyTheSummaryIntoALog)
{
  Start(Arguments({"--class", "Spoke", "--size", "8"}, output));
  const int status = program->Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Contents(folder / "stderr"), "");
  EXPECT_THAT(Contents(folder / "stdout"),
              MatchesRegex("rendered 3 swatches \\(Spoke, every parameter set\\) of 8 x 8 pixels in [0-9.]+ s into "
                           "[^\n]+; contact sheet: [^\n]+\n"));
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
}
