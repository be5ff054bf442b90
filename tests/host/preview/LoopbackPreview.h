#pragma once

#include <string>
#include <thread>

#include <httplib.h>

#include "host/LoadedModule.h"
#include "host/preview/PreviewApi.h"
#include "host/preview/PreviewServer.h"
#include "host/preview/RenderQueue.h"

// The preview served in this process from the built module, on a free port
// of loopback, for as long as this lives; timed as the page meets it, through
// real HTTP.
class LoopbackPreview
{
public:
  LoopbackPreview() : fApi(fQueue), fServer(fApi), fPort(fServer.Bind("127.0.0.1", 0))
  {
    fListening = std::thread([this] { fServer.Listen(); });
  }
  LoopbackPreview(const LoopbackPreview&) = delete;
  LoopbackPreview& operator=(const LoopbackPreview&) = delete;
  ~LoopbackPreview()
  {
    fServer.Stop();
    fListening.join();
  }

  // The server's module work, for work beside its requests.
  RenderQueue& Queue() { return fQueue; }

  // A client of the server that keeps its connection, as a browser does.
  httplib::Client Client() const
  {
    httplib::Client client("127.0.0.1", fPort);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(10);
    return client;
  }

private:
  RenderQueue fQueue{LoadedModule::BuiltModulePath()};
  PreviewApi fApi;
  PreviewServer fServer;
  int fPort;
  std::thread fListening;
};
