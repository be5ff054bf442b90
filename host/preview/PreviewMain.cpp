// The live preview's program: serves the preview page and renders the trees
// it sends. `tools/preview.sh` builds and runs it.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/commands/CommandArguments.h"
#include "host/commands/EndingSignals.h"
#include "host/commands/ExitStatus.h"
#include "host/core/LoadedModule.h"
#include "host/preview/PreviewApi.h"
#include "host/preview/PreviewServer.h"
#include "host/preview/RenderQueue.h"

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
      << ", this machine alone)\n"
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

// Waits, on a thread of its own, for an ending signal, and stops the server
// when one comes. The signals are blocked in every thread (the mask is set
// before any starts), so that this one alone takes them.
class SignalWatch
{
public:
  SignalWatch(const sigset_t& signals, PreviewServer& server)
    : fThread([this, signals, &server] { Watch(signals, server); })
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
  void Watch(const sigset_t& signals, PreviewServer& server)
  {
    constexpr timespec kPoll{0, 50'000'000};
    while (!fServed && fReceived == 0)
      if (const int signal = ::sigtimedwait(&signals, nullptr, &kPoll); signal > 0)
        fReceived = signal;
    // Until the server has stopped: a stop before it listens is lost.
    while (!fServed)
    {
      server.Stop();
      std::this_thread::sleep_for(std::chrono::nanoseconds(kPoll.tv_nsec));
    }
  }

  std::atomic<bool> fServed = false;
  std::atomic<int> fReceived = 0;
  std::thread fThread;
};

// Ends the process as `signal` ends it by default, with its usual status.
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

// Serves until an ending signal; answers the signal, 0 when the server stopped otherwise.
int Serve(const PreviewOptions& options, const sigset_t& signals)
{
  std::optional<RenderQueue> queue;
  try
  {
    queue.emplace(options.module);
  }
  catch (const std::exception& failure)
  {
    throw std::runtime_error(std::string("cannot load the module ") + failure.what());
  }
  const PreviewApi api(*queue);
  PreviewServer server(api);
  int port = 0;
  try
  {
    port = server.Bind(options.host, options.port);
  }
  catch (const std::runtime_error& error)
  {
    throw UsageError(error.what());
  }
  std::cout << "Serving the preview at http://" << PreviewServer::AddressOf(options.host, port) << "/" << std::endl;
  const SignalWatch watch(signals, server);
  if (!server.Listen() && watch.Received() == 0)
    throw std::runtime_error("the server stopped listening");
  queue->Stop();
  return watch.Received();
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
  int signal = 0;
  try
  {
    signal = Serve(options, signals);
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
  if (signal != 0)
    EndBy(signal);
  return EXIT_SUCCESS;
}
