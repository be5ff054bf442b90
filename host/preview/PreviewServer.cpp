/*
 * Binds the preview's listening socket and runs a ConnectionLoop on it. Bind resolves the host,
 * listens at the first address that takes the socket, learns the port actually bound, makes a
 * token when that address is not loopback, and builds the RequestGuard from what was bound. Listen
 * runs the loop on the caller's thread until Stop sets the shared stopping flag and writes the
 * eventfd that wakes the loop. Bind must succeed before Listen, which otherwise returns false.
 */
#include "host/preview/PreviewServer.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "host/preview/ConnectionLoop.h"

namespace {

// Connections the system keeps waiting for the server to accept.
constexpr int kBacklog = 128;

// The addresses getaddrinfo found, let go at the end.
struct Resolved
{
  addrinfo* first = nullptr;
  ~Resolved() { ::freeaddrinfo(first); }
};

bool IsLoopback(const sockaddr_storage& address)
{
  if (address.ss_family == AF_INET)
    return (ntohl(reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr) >> 24) == 127;
  const in6_addr& v6 = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
  return IN6_IS_ADDR_LOOPBACK(&v6) != 0 || (IN6_IS_ADDR_V4MAPPED(&v6) != 0 && v6.s6_addr[12] == 127);
}

bool IsEveryAddress(const sockaddr_storage& address)
{
  if (address.ss_family == AF_INET)
    return reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr == htonl(INADDR_ANY);
  return IN6_IS_ADDR_UNSPECIFIED(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr) != 0;
}

int PortOf(const sockaddr_storage& address)
{
  return ntohs(address.ss_family == AF_INET ? reinterpret_cast<const sockaddr_in&>(address).sin_port
                                            : reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
}

// A socket listening at `address`, or an invalid one with errno saying why.
// Only a port left waiting after a close (TIME_WAIT) is taken again: no
// option shares a port with a server already listening there.
FileDescriptor ListenAt(const addrinfo& address)
{
  FileDescriptor socket(::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.Valid())
    return socket;
  const int yes = 1;
  ::setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (::bind(socket.Get(), address.ai_addr, address.ai_addrlen) != 0 || ::listen(socket.Get(), kBacklog) != 0)
  {
    // Close may change errno, so the failure's reason is kept across it for Bind's message.
    const int reason = errno;
    socket.Close();
    errno = reason;
  }
  return socket;
}

std::string MachineName()
{
  std::array<char, 256> name{};
  // The last byte is kept out of gethostname's reach, so the zeroed array still ends in a
  // terminator when the name is cut short.
  return ::gethostname(name.data(), name.size() - 1) == 0 ? std::string(name.data()) : std::string();
}

} // namespace

PreviewServer::PreviewServer(const PreviewApi& api, std::string token, ConnectionLimits limits)
  : fApi(api), fToken(std::move(token)), fLimits(limits), fWakeup(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

PreviewServer::~PreviewServer() = default;

std::string PreviewServer::AddressOf(const std::string& host, int port)
{
  // A colon marks an IPv6 literal: "::1" with 8640 gives "[::1]:8640", and "localhost" gives
  // "localhost:8640".
  const bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

int PreviewServer::Bind(const std::string& host, int port)
{
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  Resolved resolved;
  if (const int failed = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &resolved.first);
      failed != 0)
    throw std::runtime_error("cannot listen at " + AddressOf(host, port) + ": no address by that name (" +
                             ::gai_strerror(failed) + ")");
  int reason = 0;
  // Each resolved address is tried until one listens. `reason` keeps the errno of the last failure
  // and is read only when none listened.
  for (const addrinfo* address = resolved.first; address != nullptr && !fListener.Valid(); address = address->ai_next)
  {
    fListener = ListenAt(*address);
    reason = errno;
  }
  if (!fListener.Valid())
    throw std::runtime_error("cannot listen at " + AddressOf(host, port) + ": " +
                             (reason == EADDRINUSE ? "the port is in use" : std::strerror(reason)));
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  ::getsockname(fListener.Get(), reinterpret_cast<sockaddr*>(&bound), &length);
  fOnLoopback = IsLoopback(bound);
  if (!fOnLoopback && fToken.empty())
    fToken = RequestGuard::RandomToken();
  RequestGuard::Served served{PortOf(bound), {host}, IsEveryAddress(bound), fToken};
  // Bound to every address, the guard also accepts this machine's own name besides the host as
  // given.
  if (served.everyAddress)
    served.names.push_back(MachineName());
  fGuard.emplace(std::move(served));
  return PortOf(bound);
}

bool PreviewServer::Listen()
{
  if (!fGuard || !fWakeup.Valid())
    return false;
  ConnectionLoop loop(fListener, fWakeup, fStopping, *fGuard, fApi, fLimits);
  return loop.Run();
}

void PreviewServer::Stop()
{
  // The flag is set before the eventfd is written, so the woken loop sees it.
  fStopping = true;
  ::eventfd_write(fWakeup.Get(), 1);
}
