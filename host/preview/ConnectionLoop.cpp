/*
 * Runs the preview server's single event thread: one epoll set holds the listener, the wakeup
 * eventfd and every connection, each under a key. Ready sockets move a connection through its
 * states (Reading, Handling, Writing, Lingering); whole requests are posted to the handler
 * threads, whose answers come back through fHandled and a write to the wakeup eventfd. After each
 * batch of events the loop checks for a stop, closes connections past their deadlines and ends
 * once draining is done. Any call that may close a connection takes its key, and later steps look
 * the connection up again.
 */
#include "host/preview/ConnectionLoop.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <exception>
#include <utility>

#include "host/preview/DurationText.h"

namespace {

// Keys 0 and 1 mark the listener and the wakeup eventfd in epoll's data; connections take keys
// from 2 upward, a new one each, so an answer for a closed connection's key finds nothing rather
// than a later connection.
constexpr std::uint64_t kListenerKey = 0;
constexpr std::uint64_t kWakeupKey = 1;
constexpr std::uint64_t kFirstConnectionKey = 2;
// At most this many events per wait; the rest are reported by the next wait.
constexpr int kEventsAtOnce = 64;
// How often the deadlines are looked at when nothing else happens.
constexpr int kTickMilliseconds = 100;

// What the loop waits for on a connection in each state. A hang-up is
// always reported; while a request is handled, a client that closes its
// side is taken as gone too.
std::uint32_t EventsOf(PreviewConnection::State state)
{
  switch (state)
  {
  case PreviewConnection::State::Reading:
  case PreviewConnection::State::Lingering:
    return EPOLLIN | EPOLLRDHUP;
  case PreviewConnection::State::Handling:
    // While handling, only the client's going is watched: further bytes stay unread in the socket
    // until the answer is written.
    return EPOLLRDHUP;
  case PreviewConnection::State::Writing:
    // While writing, only room to write is awaited; incoming bytes wait until Reading again.
    return EPOLLOUT;
  }
  return 0;
}

// Refusals end the connection: the rest of what the client sent is not read.
AnswerFraming RefusalFraming(bool headOnly = false)
{
  // headOnly, closes, no cookie: a refused HEAD still has its body left out.
  return {headOnly, true, ""};
}

} // namespace

// epoll_create1 may fail; Run then answers false. fHandlers starts limits.handlers threads here.
ConnectionLoop::ConnectionLoop(FileDescriptor& listener, const FileDescriptor& wakeup,
                               const std::atomic<bool>& stopping, const RequestGuard& guard, const PreviewApi& api,
                               const ConnectionLimits& limits)
  : fListener(listener), fWakeup(wakeup), fStopping(stopping), fGuard(guard), fApi(api), fLimits(limits),
    fEpoll(::epoll_create1(EPOLL_CLOEXEC)), fNextKey(kFirstConnectionKey), fHandlers(limits.handlers)
{
}

ConnectionLoop::~ConnectionLoop() = default;

bool ConnectionLoop::Run()
{
  if (!fEpoll.Valid() || !Watch(fListener.Get(), kListenerKey, EPOLLIN, EPOLL_CTL_ADD) ||
      !Watch(fWakeup.Get(), kWakeupKey, EPOLLIN, EPOLL_CTL_ADD))
    return false;
  std::array<epoll_event, kEventsAtOnce> events{};
  for (;;)
  {
    // The timeout makes deadlines be looked at every kTickMilliseconds or so even when no event
    // comes.
    const int count = ::epoll_wait(fEpoll.Get(), events.data(), kEventsAtOnce, kTickMilliseconds);
    // An interrupted wait gives count -1: no events are handled, but draining and deadlines are
    // still checked below.
    if (count < 0 && errno != EINTR)
      return false;
    const Clock::time_point now = Clock::now();
    for (int index = 0; index < count; ++index)
    {
      const epoll_event& event = events[static_cast<std::size_t>(index)];
      if (event.data.u64 == kListenerKey)
        Accept(now);
      else if (event.data.u64 == kWakeupKey)
      {
        // Reading the eventfd resets its counter, so several handler writes make one wakeup, and
        // TakeHandled takes every answer queued by then.
        eventfd_t written = 0;
        ::eventfd_read(fWakeup.Get(), &written);
        TakeHandled(now);
      }
      else
        OnReady(event.data.u64, event.events, now);
    }
    // Draining starts once; fDrainedBy marks that it has.
    if (fStopping && !fDrainedBy)
      StartDraining(now);
    CloseOverdue(now);
    if (Drained(now))
      return true;
  }
}

// Stores the key in epoll's data, where Run reads it back; false when epoll_ctl fails.
bool ConnectionLoop::Watch(int descriptor, Key key, std::uint32_t events, int operation)
{
  epoll_event event{};
  event.events = events;
  event.data.u64 = key;
  return ::epoll_ctl(fEpoll.Get(), operation, descriptor, &event) == 0;
}

void ConnectionLoop::Follow(Key key)
{
  // The step before may have closed the connection; then nothing is rearmed.
  if (const auto found = fConnections.find(key); found != fConnections.end())
    Watch(found->second->Socket(), key, EventsOf(found->second->Now()), EPOLL_CTL_MOD);
}

// Takes connections until accept4 fails, so one readiness event empties the pending queue.
void ConnectionLoop::Accept(Clock::time_point now)
{
  for (;;)
  {
    FileDescriptor socket(::accept4(fListener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!socket.Valid())
      return;
    // Over the limit, the socket is closed at once as it leaves scope, and the loop goes on to
    // empty the queue.
    if (fConnections.size() >= fLimits.connections)
      continue;
    // An answer goes as soon as it is written, not after the client's delayed acknowledgement.
    const int yes = 1;
    ::setsockopt(socket.Get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    const Key key = fNextKey++;
    // Each connection reads bodies of up to PreviewApi::kLargestBody bytes.
    auto connection = std::make_unique<PreviewConnection>(std::move(socket), PreviewApi::kLargestBody, now);
    // If epoll will not take the socket, the connection is dropped with it.
    if (Watch(connection->Socket(), key, EventsOf(connection->Now()), EPOLL_CTL_ADD))
      fConnections.emplace(key, std::move(connection));
  }
}

PreviewConnection* ConnectionLoop::Find(Key key)
{
  const auto found = fConnections.find(key);
  return found == fConnections.end() ? nullptr : found->second.get();
}

void ConnectionLoop::OnReady(Key key, std::uint32_t events, Clock::time_point now)
{
  PreviewConnection* connection = Find(key);
  if (connection == nullptr)
    return;
  // Hang-up or error ends a writing or lingering connection; for a reading one, what Receive
  // reports decides instead.
  const bool hungUp = (events & (EPOLLHUP | EPOLLERR)) != 0;
  switch (connection->Now())
  {
  case PreviewConnection::State::Handling:
    // Nothing but its going is waited for: the work stops at its next row or shader.
    connection->ClientGone();
    Close(key);
    return;
  case PreviewConnection::State::Writing:
    // A failed write or hang-up closes; a finished write moves on to the next request or to
    // lingering.
    if (hungUp || !connection->Write(now))
      return Close(key);
    if (connection->Written())
      AfterAnswer(key, *connection, now);
    break;
  case PreviewConnection::State::Lingering:
    // Lingering only reads and drops; once the client ends or the read fails, the connection
    // closes.
    if (hungUp || connection->Receive(now) != PreviewConnection::Received::Open)
      return Close(key);
    break;
  case PreviewConnection::State::Reading:
  {
    const PreviewConnection::Received received = connection->Receive(now);
    if (received == PreviewConnection::Received::Failed)
      return Close(key);
    ReadRequests(key, *connection, now);
    // ReadRequests may have closed the connection, so the pointer is found again.
    connection = Find(key);
    // A client that has closed its side sends no more requests, and one
    // that does so while its request is handled has gone.
    if (connection != nullptr && received == PreviewConnection::Received::Ended &&
        connection->Now() != PreviewConnection::State::Writing)
    {
      connection->ClientGone();
      return Close(key);
    }
    break;
  }
  }
  // Rearms for the state the connection is now in, if it is still open.
  Follow(key);
}

// Works through the requests already buffered until one goes to a handler, one is refused or more
// bytes are needed, so a connection has at most one request handled at a time.
void ConnectionLoop::ReadRequests(Key key, PreviewConnection& connection, Clock::time_point now)
{
  HttpRequestReader& reader = connection.Reader();
  for (;;)
  {
    switch (reader.Read())
    {
    case HttpRequestReader::Found::Nothing:
      return;
    case HttpRequestReader::Found::Head:
    {
      // The guard sees the head before the body is waited for, so a refused request is answered
      // without its body.
      RequestGuard::Verdict verdict = fGuard.Admit(reader.Request());
      if (verdict.refusal)
        return Answer(key, connection, *verdict.refusal, RefusalFraming(reader.Request().method == "HEAD"), now);
      connection.SetCookie(std::move(verdict.cookie));
      // Without it the client waits a while before sending the body anyway.
      if (reader.ExpectsContinue())
        connection.SendNow(kContinueAnswer);
      // Loops on to read the body, which may already be buffered.
      break;
    }
    case HttpRequestReader::Found::Request:
      return Handle(key, connection, reader.TakeRequest());
    case HttpRequestReader::Found::Refusal:
      return Answer(key, connection, reader.Refusal(), RefusalFraming(), now);
    }
  }
}

void ConnectionLoop::Handle(Key key, PreviewConnection& connection, PreviewRequest request)
{
  // The connection enters Handling before the job is posted, so from now on only its client's
  // going is watched.
  connection.StartHandling(request);
  // The job uses this loop; fHandlers, declared last, ends its threads before the other members
  // go.
  fHandlers.Post([this, key, request = std::move(request)] {
    PreviewResponse response;
    try
    {
      response = fApi.Handle(request);
    }
    catch (const std::exception&)
    {
      // Any exception becomes an error answer, so each posted request yields one answer.
      response = PreviewResponse::Error(kRenderFailed, "the server failed to answer");
    }
    {
      // fHandled is shared with the loop thread under the mutex; the eventfd write after it wakes
      // the loop to take the answer.
      const std::lock_guard lock(fHandledMutex);
      fHandled.push_back({key, std::move(response)});
    }
    ::eventfd_write(fWakeup.Get(), 1);
  });
}

void ConnectionLoop::Answer(Key key, PreviewConnection& connection, const PreviewResponse& response,
                            const AnswerFraming& framing, Clock::time_point now)
{
  // False means the socket failed, and the connection closes.
  if (!connection.StartWriting(framing.Text(response), framing.closes, now))
    return Close(key);
  if (connection.Written())
    AfterAnswer(key, connection, now);
}

void ConnectionLoop::AfterAnswer(Key key, PreviewConnection& connection, Clock::time_point now)
{
  // A closing answer is followed by lingering; otherwise reading resumes at once.
  if (connection.ClosesAfter())
    return connection.StartLingering(now);
  // The client may have sent its next requests already.
  connection.StartReading(now);
  ReadRequests(key, connection, now);
}

void ConnectionLoop::TakeHandled(Clock::time_point now)
{
  // Swapping empties the shared list under the lock and answers outside it, so handler threads are
  // not held while answers are written.
  std::vector<Handled> handled;
  {
    const std::lock_guard lock(fHandledMutex);
    handled.swap(fHandled);
  }
  for (const Handled& answer : handled)
  {
    // A connection closed meanwhile had its client go: the answer is dropped.
    PreviewConnection* connection = Find(answer.key);
    if (connection == nullptr)
      continue;
    // While draining, every answer closes its connection, so no new request starts.
    const bool closes = !connection->KeepsAlive() || fDrainedBy.has_value();
    // The framing carries HEAD, whether to close, and the cookie the guard set when it admitted
    // the head.
    Answer(answer.key, *connection, answer.response, {connection->HeadOnly(), closes, connection->TakeCookie()}, now);
    Follow(answer.key);
  }
}

void ConnectionLoop::CloseOverdue(Clock::time_point now)
{
  // Keys are gathered first because Close erases from fConnections, which would break the walk
  // over it.
  std::vector<Key> overdue;
  for (const auto& [key, connection] : fConnections)
    if (const std::optional<Clock::time_point> deadline = connection->Deadline(fLimits); deadline && *deadline <= now)
      overdue.push_back(key);
  for (const Key key : overdue)
  {
    PreviewConnection& connection = *fConnections.at(key);
    // With no request under way the connection just closes; with one, the client gets a timeout
    // refusal, and the connection closes after it is sent.
    if (!connection.MidRequest())
    {
      Close(key);
      continue;
    }
    const PreviewResponse late = PreviewResponse::Error(
      kTimedOut, "the request did not come whole within " + DurationText(fLimits.request));
    Answer(key, connection, late, RefusalFraming(), now);
    Follow(key);
  }
}

void ConnectionLoop::StartDraining(Clock::time_point now)
{
  // With the default 500 ms drain, answers still handled or written get until now + 0.5 s.
  fDrainedBy = now + fLimits.drain;
  ::epoll_ctl(fEpoll.Get(), EPOLL_CTL_DEL, fListener.Get(), nullptr);
  fListener.Close();
  std::vector<Key> idle;
  for (const auto& [key, connection] : fConnections)
    if (connection->Now() == PreviewConnection::State::Reading ||
        connection->Now() == PreviewConnection::State::Lingering)
      idle.push_back(key);
  for (const Key key : idle)
    Close(key);
}

bool ConnectionLoop::Drained(Clock::time_point now) const
{
  if (!fDrainedBy)
    return false;
  // At the drain deadline the loop ends even with answers unfinished.
  if (now >= *fDrainedBy)
    return true;
  for (const auto& [key, connection] : fConnections)
    if (connection->Now() == PreviewConnection::State::Handling ||
        connection->Now() == PreviewConnection::State::Writing)
      return false;
  return true;
}

void ConnectionLoop::Close(Key key)
{
  // Erasing destroys the connection; a handler's later answer for this key finds nothing and is
  // dropped.
  fConnections.erase(key);
}
