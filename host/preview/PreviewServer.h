#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "host/preview/PreviewApi.h"

namespace httplib {
class Server;
}

// The preview's HTTP server: cpp-httplib carrying requests to the API's
// handlers and their answers back, on a pool of connection threads. A body
// over PreviewApi::kLargestBody is refused unread (413); the errors the
// carrier finds itself (a request that is not HTTP, a method it does not
// know) are JSON too, as the API's are.
class PreviewServer
{
public:
  // The threads that serve connections at once; more wait for one.
  static constexpr int kConnectionThreads = 16;
  // How long a connection may go without sending a byte, in seconds.
  static constexpr int kIdleSeconds = 2;

  explicit PreviewServer(const PreviewApi& api);
  PreviewServer(const PreviewServer&) = delete;
  PreviewServer& operator=(const PreviewServer&) = delete;
  ~PreviewServer();

  // Binds `host` at `port`, any free port for 0, and answers the port.
  // Throws std::runtime_error, naming the address and the port, when it
  // cannot: the port in use, a host that names no address of this machine.
  int Bind(const std::string& host, int port);
  // Serves until Stop; answers false if it could not.
  bool Listen();
  // Makes Listen return once the connections being served are answered;
  // safe from any thread.
  void Stop();

private:
  const PreviewApi& fApi;
  std::unique_ptr<httplib::Server> fServer;
};
