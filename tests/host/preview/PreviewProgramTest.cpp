// The preview program run as a user runs it: its address on standard
// output, a port in use, its arguments, and the signals that stop it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/CaseNames.h"
#include "tests/Deadline.h"
#include "tests/host/preview/RawExchange.h"
#include "tests/host/TemporaryFolder.h"

// Passed to posix_spawn so that the child gets this process's environment.
extern char** environ;

namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using case_names::PrintTo;

// Reads what comes from `descriptor` until it closes or `seconds` pass.
std::string ReadAll(int descriptor, int seconds)
{
  // Polls in steps of 100 ms. It stops at end of file, on a read error, at the deadline, or once
  // any newline has arrived. The text can therefore hold more than one line if they come in one
  // read.
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  char buffer[512];
  while (std::chrono::steady_clock::now() < end)
  {
    pollfd ready{descriptor, POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0)
      continue;
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got <= 0)
      break;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.find('\n') != std::string::npos)
      break;
  }
  return text;
}

// The program started with `arguments` in `folder`, its output and errors
// read through pipes; killed at the end if still running.
class PreviewProgram
{
public:
  // If either pipe fails, the constructor returns with fPid, fOut and fErr all left at -1.
  PreviewProgram(const std::vector<std::string>& arguments, const std::filesystem::path& folder)
  {
    int out[2];
    int err[2];
    // O_CLOEXEC keeps the child from inheriting the pipe ends. dup2 clears that flag on the copies
    // placed at descriptors 1 and 2.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
      return;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // texts owns the argument strings, and argv points into them, so texts must outlive the
    // posix_spawn call.
    std::vector<std::string> texts{FENNOWICK_PREVIEW_PROGRAM_PATH};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (std::string& text : texts)
      argv.push_back(text.data());
    argv.push_back(nullptr);
    // The signals the program heeds, at their defaults and unblocked, as a
    // user's shell starts it, whatever this suite inherited: started in a
    // shell's background it would ignore SIGINT and SIGQUIT, under nohup SIGHUP.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
      sigaddset(&defaults, signal);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // posix_spawn takes argv[0] as a path and does no PATH search. On failure, fPid = -1 keeps the
    // destructor from signalling anything.
    if (::posix_spawn(&fPid, argv[0], &actions, &attributes, argv.data(), environ) != 0)
      fPid = -1;
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    // The parent closed its write ends above, so a read on these sees end of file once the child
    // exits.
    fOut = out[0];
    fErr = err[0];
  }
  PreviewProgram(const PreviewProgram&) = delete;
  PreviewProgram& operator=(const PreviewProgram&) = delete;
  // Only a child that Status has not seen end is killed with SIGKILL and then reaped.
  ~PreviewProgram()
  {
    if (fPid > 0 && !fEnded)
    {
      ::kill(fPid, SIGKILL);
      ::waitpid(fPid, nullptr, 0);
    }
    ::close(fOut);
    ::close(fErr);
  }

  // Its first line of output; a program that starts slowly under the
  // sanitizers on a loaded machine is waited for until the deadline.
  std::string FirstLine() const { return ReadAll(fOut, static_cast<int>(deadline::kHungAfter.count())); }
  std::string Errors() const { return ReadAll(fErr, static_cast<int>(deadline::kHungAfter.count())); }
  void Signal(int signal) const { ::kill(fPid, signal); }
  // Waits for it to end and answers its status; past the deadline, kills it
  // and fails, naming the wait.
  int Status()
  {
    int status = 0;
    // waitpid with WNOHANG returns the pid only once the child has ended; that check is handed to
    // deadline::Within.
    if (!deadline::Within([&] { return ::waitpid(fPid, &status, WNOHANG) == fPid; }))
    {
      ADD_FAILURE() << "the preview did not end within " << deadline::kHungAfter.count() << " s";
      return -1;
    }
    fEnded = true;
    return status;
  }

private:
  pid_t fPid = -1;
  int fOut = -1;
  int fErr = -1;
  bool fEnded = false;
};

int PortOf(const std::string& line)
{
  const std::size_t colon = line.rfind(':');
  return colon == std::string::npos ? 0 : std::stoi(line.substr(colon + 1));
}

// A socket listening on a free port of loopback, closed at the end.
class ListeningSocket
{
public:
  // Binding port 0 lets the kernel choose a port, which getsockname reads back. fPort stays 0 if
  // any step fails.
  ListeningSocket() : fSocket(::socket(AF_INET, SOCK_STREAM, 0))
  {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fSocket, 1) == 0 &&
        ::getsockname(fSocket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      fPort = ntohs(address.sin_port);
  }
  ListeningSocket(const ListeningSocket&) = delete;
  ListeningSocket& operator=(const ListeningSocket&) = delete;
  ~ListeningSocket() { ::close(fSocket); }
  int Port() const { return fPort; }

private:
  int fSocket;
  int fPort = 0;
};

// name is the readable form of the signal, for naming the test case.
struct EndingSignal
{
  int number;
  const char* name;
};

class PreviewProgramSignalTest : public ::testing::TestWithParam<EndingSignal>
{
};

TEST_P(PreviewProgramSignalTest, StopsWithTheSignalsStatusLeavingNothingBehind)
{
  const TemporaryFolder folder;
  PreviewProgram program({"--port", "0"}, folder.Path());
  const std::string line = program.FirstLine();
  ASSERT_THAT(line, MatchesRegex("Serving the preview at http://127\\.0\\.0\\.1:[0-9]+/\n")) << program.Errors();
  const int port = PortOf(line);
  // One answered request shows that the server is serving before the signal is sent.
  EXPECT_THAT(Exchange(port, "GET /classes HTTP/1.1\r\nConnection: close\r\n\r\n"), HasSubstr("HTTP/1.1 200 OK"));

  program.Signal(GetParam().number);
  const int status = program.Status();
  // The program must end by the signal itself, not by calling exit.
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), GetParam().number);
  // Nothing may be left in the working folder, and the refused connection below shows that the
  // listening socket was closed.
  EXPECT_TRUE(folder.Files().empty());
  // The port is free again.
  EXPECT_FALSE(RawConnection(port).Valid());
}

INSTANTIATE_TEST_SUITE_P(Signals, PreviewProgramSignalTest,
                         ::testing::Values(EndingSignal{SIGINT, "SIGINT"}, EndingSignal{SIGTERM, "SIGTERM"}),
                         NamedAfterCase());

TEST(PreviewProgramTest, APortInUseIsRefusedWithStatus2)
{
  const TemporaryFolder folder;
  // The port stays held for the whole test, while the program tries to listen on it.
  const ListeningSocket taken;
  ASSERT_NE(taken.Port(), 0);
  PreviewProgram program({"--port", std::to_string(taken.Port())}, folder.Path());
  const int status = program.Status();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(program.Errors(), "fennowick_preview: cannot listen at 127.0.0.1:" + std::to_string(taken.Port()) +
                                ": the port is in use\n");
}

TEST(PreviewProgramTest, ASecondPreviewOnThePortIsRefusedWithStatus2)
{
  const TemporaryFolder folder;
  PreviewProgram first({"--port", "0"}, folder.Path());
  // The first preview, still running, holds this port while the second tries it.
  const std::string port = std::to_string(PortOf(first.FirstLine()));
  PreviewProgram second({"--port", port}, folder.Path());
  const int status = second.Status();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(second.Errors(), "fennowick_preview: cannot listen at 127.0.0.1:" + port + ": the port is in use\n");
}

// One refused command line and the error text expected after the "fennowick_preview: " prefix.
struct BadArguments
{
  const char* name;
  std::vector<std::string> arguments;
  const char* message;
};

class PreviewProgramArgumentTest : public ::testing::TestWithParam<BadArguments>
{
};

TEST_P(PreviewProgramArgumentTest, AreRefusedWithStatus2)
{
  const TemporaryFolder folder;
  PreviewProgram program(GetParam().arguments, folder.Path());
  const int status = program.Status();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  // The whole standard error is compared, so nothing else may be printed before or after the
  // message.
  EXPECT_EQ(program.Errors(), std::string("fennowick_preview: ") + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
  Arguments, PreviewProgramArgumentTest,
  ::testing::Values(
    BadArguments{"Unknown", {"--prot", "8640"}, "unknown argument '--prot' (--help shows the options)"},
    BadArguments{"PortMissing", {"--port"}, "--port needs a value"},
    BadArguments{"PortNotANumber", {"--port", "http"}, "the port must be a whole number from 0 to 65535, not 'http'"},
    BadArguments{"PortTooLarge", {"--port", "65536"}, "the port must be a whole number from 0 to 65535, not '65536'"},
    BadArguments{"HostEmpty", {"--host", ""}, "--host needs an address, not an empty text"},
    BadArguments{"HostUnknown", {"--host", "no.such.host.invalid", "--port", "0"},
                 "cannot listen at no.such.host.invalid:0: no address by that name (Name or service not known)"},
    BadArguments{"HostElsewhere", {"--host", "192.0.2.1", "--port", "0"},
                 "cannot listen at 192.0.2.1:0: Cannot assign requested address"}),
  NamedAfterCase());

} // namespace
