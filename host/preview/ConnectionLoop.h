#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/preview/AnswerFraming.h"
#include "host/preview/ConnectionLimits.h"
#include "host/preview/FileDescriptor.h"
#include "host/preview/HandlerThreads.h"
#include "host/preview/PreviewApi.h"
#include "host/preview/PreviewConnection.h"
#include "host/preview/RequestGuard.h"

// The preview server's connections, every one served by one thread waiting
// on epoll for whichever is ready, so that a slow client costs a socket and
// a buffer, not a thread. A request whole in its head is let in or refused
// by the guard before its body is read; one whole in its body goes to a
// handler thread, and its answer comes back here to be written. Each
// connection is bounded as ConnectionLimits says; a client that goes while
// its request is handled (closing its side counts) is closed at once, which
// the request's render sees at its next row or shader.
class ConnectionLoop
{
public:
  // Serves what `listener` accepts until `stopping` is set and `wakeup`, an
  // eventfd, is written.
  ConnectionLoop(FileDescriptor& listener, const FileDescriptor& wakeup, const std::atomic<bool>& stopping,
                 const RequestGuard& guard, const PreviewApi& api, const ConnectionLimits& limits);
  ConnectionLoop(const ConnectionLoop&) = delete;
  ConnectionLoop& operator=(const ConnectionLoop&) = delete;
  ~ConnectionLoop();

  // Serves until stopped: then stops accepting, closes the connections that
  // wait for a request and sends the answers handled for a short while.
  // Answers false when it cannot wait for events.
  bool Run();

private:
  using Clock = PreviewConnection::Clock;
  using Key = std::uint64_t;

  // An answer a handler thread has made, for the connection of its key.
  struct Handled
  {
    Key key;
    PreviewResponse response;
  };

  bool Watch(int descriptor, Key key, std::uint32_t events, int operation);
  // Waits for what the connection's state waits for, if it is still open.
  void Follow(Key key);
  PreviewConnection* Find(Key key);
  void Accept(Clock::time_point now);
  // A connection's socket is ready. It, and any connection, may be closed
  // by what follows: they are found again by their key.
  void OnReady(Key key, std::uint32_t events, Clock::time_point now);
  void ReadRequests(Key key, PreviewConnection& connection, Clock::time_point now);
  void Handle(Key key, PreviewConnection& connection, PreviewRequest request);
  void Answer(Key key, PreviewConnection& connection, const PreviewResponse& response, const AnswerFraming& framing,
              Clock::time_point now);
  void AfterAnswer(Key key, PreviewConnection& connection, Clock::time_point now);
  void TakeHandled(Clock::time_point now);
  void CloseOverdue(Clock::time_point now);
  void StartDraining(Clock::time_point now);
  bool Drained(Clock::time_point now) const;
  void Close(Key key);

  FileDescriptor& fListener;
  const FileDescriptor& fWakeup;
  const std::atomic<bool>& fStopping;
  const RequestGuard& fGuard;
  const PreviewApi& fApi;
  const ConnectionLimits fLimits;
  FileDescriptor fEpoll;
  std::unordered_map<Key, std::unique_ptr<PreviewConnection>> fConnections;
  Key fNextKey;
  std::optional<Clock::time_point> fDrainedBy;
  std::mutex fHandledMutex;
  std::vector<Handled> fHandled;
  // Declared last: its threads end, answering what they were given, while
  // the rest is still there.
  HandlerThreads fHandlers;
};
