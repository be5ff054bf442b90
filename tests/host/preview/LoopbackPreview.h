#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>

#include "host/LoadedModule.h"
#include "host/preview/ConnectionLimits.h"
#include "host/preview/PreviewApi.h"
#include "host/preview/PreviewServer.h"
#include "host/preview/RenderQueue.h"
#include "tests/Deadline.h"

// The preview served in this process from the built module, on a free port
// of loopback, for as long as this lives; timed as the page meets it, through
// real HTTP.
class LoopbackPreview
{
public:
  struct Options
  {
    std::chrono::milliseconds timeBudget = RenderQueue::kTimeBudget;
    std::string token = {};
    ConnectionLimits limits = {};
  };

  LoopbackPreview() : LoopbackPreview(Options()) {}
  explicit LoopbackPreview(const Options& options)
    : fQueue(LoadedModule::BuiltModulePath(), RenderQueue::kShaderMemory, options.timeBudget), fApi(fQueue),
      fServer(fApi, options.token, options.limits), fPort(fServer.Bind("127.0.0.1", 0))
  {
    fListening = std::thread([this] {
      fServer.Listen();
      fListened = true;
    });
  }
  LoopbackPreview(const LoopbackPreview&) = delete;
  LoopbackPreview& operator=(const LoopbackPreview&) = delete;
  ~LoopbackPreview()
  {
    fServer.Stop();
    deadline::AwaitOrEnd([this] { return fListened.load(); }, "the preview server's stop");
    fListening.join();
  }

  int Port() const { return fPort; }
  RenderQueue& Queue() { return fQueue; }

  // A client of the server that keeps its connection, as a browser does.
  httplib::Client Client() const
  {
    httplib::Client client("127.0.0.1", fPort);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(std::chrono::duration_cast<std::chrono::seconds>(deadline::kHungAfter).count());
    return client;
  }

private:
  RenderQueue fQueue;
  PreviewApi fApi;
  PreviewServer fServer;
  int fPort;
  std::atomic<bool> fListened = false;
  std::thread fListening;
};
