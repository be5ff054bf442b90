#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/preview/ConnectionLimits.h"
#include "host/preview/FileDescriptor.h"
#include "host/preview/HttpRequestReader.h"

// One client's connection to the preview server, as the server's one thread
// holds it between the socket's events: reading a request, waiting while a
// handler answers it, writing the answer, or lingering before it closes.
// Requests are answered one at a time, in the order they came.
class PreviewConnection
{
public:
  using Clock = std::chrono::steady_clock;

  enum class State
  {
    Reading,
    Handling,
    Writing,
    // Ended by the server: its side is shut, what the client still sends is
    // read and dropped until the client closes, so that the client reads
    // the last answer rather than a reset.
    Lingering
  };

  enum class Received
  {
    Open,
    // The client has closed its side.
    Ended,
    Failed
  };

  PreviewConnection(FileDescriptor socket, std::size_t largestBody, Clock::time_point now);

  int Socket() const { return fSocket.Get(); }
  State Now() const { return fState; }
  HttpRequestReader& Reader() { return fReader; }

  // Reads what the socket holds, a bounded amount, into the reader, or
  // drops it when lingering.
  Received Receive(Clock::time_point now);

  // Hands the request over to be answered: no more is read until it is.
  // The request learns whether its client goes meanwhile.
  void StartHandling(PreviewRequest& request);
  // What the answer to the request handled is framed with.
  bool HeadOnly() const { return fHeadOnly; }
  bool KeepsAlive() const { return fKeepsAlive; }
  // A cookie to set with the next answer.
  void SetCookie(std::string cookie) { fCookie = std::move(cookie); }
  std::string TakeCookie() { return std::exchange(fCookie, {}); }
  // Marks the client as gone for the request being handled.
  void ClientGone() { fGone->store(true); }

  // Queues `bytes` to send and sends what the socket takes now.
  bool StartWriting(std::string bytes, bool closesAfter, Clock::time_point now);
  // Sends more of the answer; false when the connection failed.
  bool Write(Clock::time_point now);
  bool Written() const { return fSent == fOutput.size(); }
  bool ClosesAfter() const { return fClosesAfter; }
  // Interim bytes (100 Continue) sent before the request is whole.
  bool SendNow(std::string_view bytes);

  // Waits for the next request.
  void StartReading(Clock::time_point now);
  // Notes that bytes of a request have come, which starts its clock.
  void NoteRequestBegun(Clock::time_point now);
  void StartLingering(Clock::time_point now);

  // When the connection has waited too long in its state; none while a
  // handler answers (the queue bounds that).
  std::optional<Clock::time_point> Deadline(const ConnectionLimits& limits) const;
  // Whether the deadline passed while a request was coming in, which is
  // answered 408 before closing.
  bool MidRequest() const { return fState == State::Reading && fRequestSince.has_value(); }

private:
  FileDescriptor fSocket;
  HttpRequestReader fReader;
  State fState = State::Reading;
  // When the state's clock started: waiting for a request, writing, lingering.
  Clock::time_point fSince;
  std::optional<Clock::time_point> fRequestSince;
  std::shared_ptr<std::atomic<bool>> fGone = std::make_shared<std::atomic<bool>>(false);
  bool fHeadOnly = false;
  bool fKeepsAlive = true;
  std::string fCookie;
  std::string fOutput;
  std::size_t fSent = 0;
  bool fClosesAfter = false;
};
