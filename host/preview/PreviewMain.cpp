// The live preview's program: serves the preview page and renders the trees
// it sends. `tools/preview.sh` builds and runs it.
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/LoadedModule.h"
#include "host/preview/PreviewApi.h"
#include "host/preview/PreviewServer.h"
#include "host/preview/RenderQueue.h"
#include "host/swatch/CommandArguments.h"
#include "host/swatch/EndingSignals.h"
#include "host/swatch/RenderCommand.h"

namespace {

constexpr int kDefaultPort = 8640;
constexpr const char* kDefaultHost = "127.0.0.1";
constexpr const char* kProgram = "fennowick_preview";

struct PreviewOptions
{
  bool help = false;
  int port = kDefaultPort;
  std::string host = kDefaultHost;
  std::filesystem::path module = LoadedModule::BuiltModulePath();
  std::string token;
  std::size_t shaderMemory = RenderQueue::kShaderMemory;
  std::chrono::milliseconds timeBudget = RenderQueue::kTimeBudget;
};

void PrintHelp(std::ostream& out)
{
  out << "Usage: tools/preview.sh [options]\n"
         "   or: "
      << kProgram
      << " [options]\n"
         "Serves the live preview page: edit a shader tree in a browser and see its swatch.\n"
         "\n"
         "  --port N          the port to listen at, 0 for any free one (default "
      << kDefaultPort
      << ")\n"
         "  --host ADDRESS    the address to listen at (default "
      << kDefaultHost
      << ", this machine alone); any other\n"
         "                    asks every request for a token, printed in the address\n"
         "  --token TOKEN     the token every request must show (default: none on\n"
         "                    loopback, a random one elsewhere)\n"
         "  --render-limit SECONDS\n"
         "                    the time a render may take before it is stopped (default "
      << std::chrono::duration_cast<std::chrono::seconds>(RenderQueue::kTimeBudget).count()
      << ")\n"
         "  --shader-memory MIB\n"
         "                    the memory a request's shaders are given, in MiB (default "
      << (RenderQueue::kShaderMemory >> 20)
      << ")\n"
         "  --module PATH     the module library to load\n"
         "                    (default "
      << LoadedModule::BuiltModulePath().string()
      << ")\n"
         "  --help            show this text\n";
}

int ParsePort(const std::string& text)
{
  constexpr int kLargestPort = 65535;
  int port = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > kLargestPort)
    throw UsageError("the port must be a whole number from 0 to " + std::to_string(kLargestPort) + ", not '" +
                     text + "'");
  return port;
}

// Seconds from a thousandth to an hour, as milliseconds.
std::chrono::milliseconds ParseTimeBudget(const std::string& text)
{
  constexpr double kLongest = 3600;
  constexpr double kPerSecond = 1000;
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  const double milliseconds = std::round(seconds * kPerSecond);
  if (error != std::errc() || end != text.data() + text.size() || !(milliseconds >= 1) || seconds > kLongest)
    throw UsageError("the render limit must be a number of seconds from 0.001 to 3600, not '" + text + "'");
  return std::chrono::milliseconds(static_cast<long long>(milliseconds));
}

// A token goes in an address, a header and a cookie as it is: letters,
// digits and "-._~" alone.
std::string ParseToken(const std::string& text)
{
  const bool fits = !text.empty() && std::ranges::all_of(text, [](char character) {
    return std::isalnum(static_cast<unsigned char>(character)) != 0 || std::string_view("-._~").find(character) !=
                                                                           std::string_view::npos;
  });
  if (!fits)
    throw UsageError("--token needs letters, digits and -._~ alone, not '" + text + "'");
  return text;
}

PreviewOptions ParseOptions(std::span<const std::string> arguments)
{
  PreviewOptions options;
  CommandArguments remaining(arguments);
  while (!remaining.Done())
  {
    const std::string& argument = remaining.Next();
    const auto value = [&]() -> const std::string& { return remaining.ValueOf(argument); };
    if (argument == "--help" || argument == "-h")
      options.help = true;
    else if (argument == "--port")
      options.port = ParsePort(value());
    else if (argument == "--host")
    {
      options.host = value();
      if (options.host.empty())
        throw UsageError("--host needs an address, not an empty text");
    }
    else if (argument == "--module")
    {
      options.module = value();
      if (options.module.empty())
        throw UsageError("--module needs a library, not an empty path");
    }
    else if (argument == "--token")
      options.token = ParseToken(value());
    else if (argument == "--render-limit")
      options.timeBudget = ParseTimeBudget(value());
    else if (argument == "--shader-memory")
      options.shaderMemory = ParseShaderMemory(value());
    else
      throw UsageError("unknown argument '" + argument + "' (--help shows the options)");
  }
  return options;
}

// The signals that stop the server, as they stop the renderer: those the
// program was not started ignoring (under nohup, a hang-up stays ignored).
sigset_t EndingSignals()
{
  sigset_t signals;
  ::sigemptyset(&signals);
  for (const int signal : kEndingSignals)
    if (!StartedIgnoring(signal))
      ::sigaddset(&signals, signal);
  return signals;
}

// Ends the process as `signal` ends it by default, with its usual status,
// whatever the other threads are doing: the signal goes to this thread.
[[noreturn]] void EndBy(int signal)
{
  ::signal(signal, SIG_DFL);
  ::raise(signal);
  sigset_t only;
  ::sigemptyset(&only);
  ::sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  std::abort();
}

// Waits, on a thread of its own, for an ending signal. The first stops the
// server; a second, or the server not ended within a second of the first,
// ends the process at once. The signals are blocked in every thread (the
// mask is set before any starts), so that this one alone takes them.
class SignalWatch
{
public:
  // How long the server may take to end after the first signal.
  static constexpr std::chrono::milliseconds kEndWithin{900};

  // `stop` must not wait: it asks the server to stop.
  SignalWatch(const sigset_t& signals, std::function<void()> stop)
    : fThread([this, signals, stop = std::move(stop)] { Watch(signals, stop); })
  {
  }
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
  ~SignalWatch()
  {
    fServed = true;
    fThread.join();
  }

  // The signal that stopped the server; 0 for none.
  int Received() const { return fReceived; }

private:
  void Watch(const sigset_t& signals, const std::function<void()>& stop)
  {
    constexpr std::chrono::milliseconds kPoll{50};
    while (!fServed && fReceived == 0)
      if (const int signal = WaitFor(signals, kPoll); signal > 0)
        fReceived = signal;
    if (fServed)
      return;
    stop();
    const auto deadline = std::chrono::steady_clock::now() + kEndWithin;
    while (!fServed)
    {
      const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0)
        EndBy(fReceived);
      if (const int signal = WaitFor(signals, std::min(left, kPoll)); signal > 0)
        EndBy(signal);
    }
  }

  static int WaitFor(const sigset_t& signals, std::chrono::milliseconds wait)
  {
    const timespec timeout{0, static_cast<long>(std::chrono::nanoseconds(wait).count())};
    return ::sigtimedwait(&signals, nullptr, &timeout);
  }

  std::atomic<bool> fServed = false;
  std::atomic<int> fReceived = 0;
  std::thread fThread;
};

// What the user learns once the server listens: the address to open, with
// the token that lets a browser in, and a warning when other machines can
// reach it.
void Announce(const PreviewOptions& options, const PreviewServer& server, int port)
{
  const std::string address = PreviewServer::AddressOf(options.host, port);
  if (!server.OnLoopback())
    std::cerr << kProgram << ": warning: listening at " << address
              << ", beyond this machine's loopback: anyone who can reach that address and has the token can use "
                 "the preview, and anyone who can watch the network can read the token (HTTP is not encrypted)\n";
  std::cout << "Serving the preview at http://" << address << "/"
            << (server.Token().empty() ? "" : "?token=" + server.Token()) << std::endl;
}

// Serves until an ending signal, then ends the process by it; answers when
// the server stopped otherwise.
void Serve(const PreviewOptions& options, const sigset_t& signals)
{
  std::optional<RenderQueue> queue;
  try
  {
    queue.emplace(options.module, options.shaderMemory, options.timeBudget);
  }
  catch (const std::exception& failure)
  {
    throw std::runtime_error(std::string("cannot load the module ") + failure.what());
  }
  const PreviewApi api(*queue);
  PreviewServer server(api, options.token);
  int port = 0;
  try
  {
    port = server.Bind(options.host, options.port);
  }
  catch (const std::runtime_error& error)
  {
    throw UsageError(error.what());
  }
  Announce(options, server, port);
  const SignalWatch watch(signals, [&queue, &server] {
    // Answers what waits 503 and abandons the running render at its next row.
    queue->Stop();
    server.Stop();
  });
  const bool listened = server.Listen();
  // The module is not cleaned up: the process ends now, leaving nothing behind.
  if (watch.Received() != 0)
    EndBy(watch.Received());
  if (!listened)
    throw std::runtime_error("the server stopped listening");
}

} // namespace

int main(int argc, char** argv)
{
  const std::vector<std::string> arguments(argc > 0 ? argv + 1 : argv, argv + argc);
  PreviewOptions options;
  try
  {
    options = ParseOptions(arguments);
  }
  catch (const UsageError& error)
  {
    std::cerr << kProgram << ": " << error.what() << '\n';
    return kUsageError;
  }
  if (options.help)
  {
    PrintHelp(std::cout);
    return EXIT_SUCCESS;
  }
  const sigset_t signals = EndingSignals();
  ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  try
  {
    Serve(options, signals);
  }
  catch (const UsageError& error)
  {
    std::cerr << kProgram << ": " << error.what() << '\n';
    return kUsageError;
  }
  catch (const std::exception& error)
  {
    std::cerr << kProgram << ": " << error.what() << '\n';
    return kFailure;
  }
  return EXIT_SUCCESS;
}
