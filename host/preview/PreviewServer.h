#pragma once

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/preview/ConnectionLimits.h"
#include "host/preview/FileDescriptor.h"
#include "host/preview/PreviewApi.h"
#include "host/preview/RequestGuard.h"

// The preview's HTTP server: carries requests to the API's handlers and
// their answers back, every connection held by one thread (ConnectionLoop),
// every request bounded (HttpRequestReader, ConnectionLimits) and let in by
// the guard (RequestGuard) before its body is read. A body over
// PreviewApi::kLargestBody is refused unread (413); the errors the carrier
// finds itself are JSON too, as the API's are.
class PreviewServer
{
public:
  // `token`, when given, is asked of every request; one is made when the
  // server listens beyond loopback without one.
  explicit PreviewServer(const PreviewApi& api, std::string token = "", ConnectionLimits limits = {});
  PreviewServer(const PreviewServer&) = delete;
  PreviewServer& operator=(const PreviewServer&) = delete;
  ~PreviewServer();

  // Binds `host` at `port`, any free port for 0, and answers the port.
  // Throws std::runtime_error, naming the address and the port, when it
  // cannot: the port in use, a host that names no address of this machine.
  int Bind(const std::string& host, int port);
  // Whether the address bound is one of loopback, which no other machine reaches.
  bool OnLoopback() const { return fOnLoopback; }
  // What every request must show once bound; empty when nothing is asked.
  const std::string& Token() const { return fToken; }
  // Serves until Stop; answers false if it could not.
  bool Listen();
  // "HOST:PORT", an IPv6 address in brackets, as a URL names it.
  static std::string AddressOf(const std::string& host, int port);

  // Makes Listen stop accepting and return once the answers being handled
  // are sent, or a short while has passed; safe from any thread, before
  // Listen too.
  void Stop();

private:
  const PreviewApi& fApi;
  std::string fToken;
  const ConnectionLimits fLimits;
  FileDescriptor fListener;
  FileDescriptor fWakeup;
  std::atomic<bool> fStopping = false;
  bool fOnLoopback = true;
  std::optional<RequestGuard> fGuard;
};
