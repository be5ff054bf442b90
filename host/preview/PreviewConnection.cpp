/*
 * Keeps one client socket's state as it moves between reading requests, waiting for a handler,
 * writing the answer and lingering after a half-close. Receive feeds nonblocking reads to the
 * request reader, the Start methods move the state, and Write sends as much as the socket takes.
 * fSince marks when a state began or when writing last made progress, and fRequestSince marks the
 * first bytes of an unfinished request, so Deadline can limit how long a slow request takes as a
 * whole.
 */
#include "host/preview/PreviewConnection.h"

#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <utility>

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;
// What one event reads at most, so that one fast client does not keep the
// server's thread from the others.
constexpr int kReadsAtOnce = 4;

} // namespace

PreviewConnection::PreviewConnection(FileDescriptor socket, std::size_t largestBody, Clock::time_point now)
  : fSocket(std::move(socket)), fReader(largestBody), fSince(now)
{
}

PreviewConnection::Received PreviewConnection::Receive(Clock::time_point now)
{
  std::array<char, kReadBlock> block;
  for (int read = 0; read < kReadsAtOnce; ++read)
  {
    const ssize_t got = ::recv(fSocket.Get(), block.data(), block.size(), MSG_DONTWAIT);
    // A read of 0 bytes means the peer has closed its side.
    if (got == 0)
      return Received::Ended;
    if (got < 0)
      return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? Received::Open : Received::Failed;
    // While lingering, bytes are read and dropped, so the peer's data empties out while the write
    // side is shut.
    if (fState != State::Lingering)
    {
      fReader.Append(std::string_view(block.data(), static_cast<std::size_t>(got)));
      NoteRequestBegun(now);
    }
  }
  return Received::Open;
}

void PreviewConnection::StartHandling(PreviewRequest& request)
{
  fState = State::Handling;
  fRequestSince.reset();
  fHeadOnly = request.method == "HEAD";
  fKeepsAlive = fReader.KeepsAlive();
  // The handler can ask whether the client has left by reading the flag fGone shares.
  request.clientGone = [gone = fGone] { return gone->load(); };
}

bool PreviewConnection::StartWriting(std::string bytes, bool closesAfter, Clock::time_point now)
{
  fState = State::Writing;
  fOutput = std::move(bytes);
  fSent = 0;
  fClosesAfter = closesAfter;
  fSince = now;
  // Tries to send at once; the rest waits for the socket to be writable.
  return Write(now);
}

bool PreviewConnection::Write(Clock::time_point now)
{
  while (fSent < fOutput.size())
  {
    const ssize_t sent =
      ::send(fSocket.Get(), fOutput.data() + fSent, fOutput.size() - fSent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && errno == EINTR)
      continue;
    // A full socket returns true so sending resumes later; any other error returns false.
    if (sent < 0)
      return errno == EAGAIN || errno == EWOULDBLOCK;
    fSent += static_cast<std::size_t>(sent);
    // Each bit of progress moves fSince, so the write limit measures a stall, not the whole
    // transfer.
    fSince = now;
  }
  // A picture may be megabytes: they go as soon as they are sent.
  std::string().swap(fOutput);
  fSent = 0;
  return true;
}

bool PreviewConnection::SendNow(std::string_view bytes)
{
  // A single attempt: a partial send counts as failure.
  return ::send(fSocket.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
         static_cast<ssize_t>(bytes.size());
}

void PreviewConnection::StartReading(Clock::time_point now)
{
  fState = State::Reading;
  fSince = now;
  fRequestSince.reset();
  // Bytes of a pipelined request may already be buffered, so the request clock can start at once.
  NoteRequestBegun(now);
}

void PreviewConnection::NoteRequestBegun(Clock::time_point now)
{
  // Only the first bytes of a request set the clock, and only while reading.
  if (fState == State::Reading && !fRequestSince && fReader.Begun())
    fRequestSince = now;
}

void PreviewConnection::StartLingering(Clock::time_point now)
{
  ::shutdown(fSocket.Get(), SHUT_WR);
  fState = State::Lingering;
  fSince = now;
}

std::optional<PreviewConnection::Clock::time_point> PreviewConnection::Deadline(const ConnectionLimits& limits) const
{
  switch (fState)
  {
  case State::Reading:
    return fRequestSince ? *fRequestSince + limits.request : fSince + limits.idle;
  case State::Handling:
    // A handler's run has no deadline here.
    return std::nullopt;
  case State::Writing:
    return fSince + limits.write;
  case State::Lingering:
    return fSince + limits.linger;
  }
  return std::nullopt;
}
