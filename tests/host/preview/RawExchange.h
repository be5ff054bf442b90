#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

// A TCP connection to a port of 127.0.0.1, closed at the end; invalid when
// it cannot connect.
class RawConnection
{
public:
  explicit RawConnection(int port) : fSocket(::socket(AF_INET, SOCK_STREAM, 0))
  {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // What the server answers comes within seconds, or not at all.
    const timeval wait{5, 0};
    ::setsockopt(fSocket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    if (::connect(fSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    {
      ::close(fSocket);
      fSocket = -1;
    }
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  ~RawConnection()
  {
    if (fSocket >= 0)
      ::close(fSocket);
  }

  bool Valid() const { return fSocket >= 0; }
  bool Send(std::string_view bytes) const
  {
    return ::send(fSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Reads one answer of the server: its head and as much body as its
  // Content-Length says, or what comes until the server closes the
  // connection or stops sending. The connection stays open for writing:
  // httplib answers nothing to a client that has closed its side.
  std::string Answer() const
  {
    std::string answer;
    char buffer[4096];
    for (ssize_t got = 0; !Whole(answer) && (got = ::recv(fSocket, buffer, sizeof buffer, 0)) > 0;)
      answer.append(buffer, static_cast<std::size_t>(got));
    return answer;
  }

private:
  static bool Whole(const std::string& answer)
  {
    const std::size_t headEnd = answer.find("\r\n\r\n");
    if (headEnd == std::string::npos)
      return false;
    const std::size_t length = answer.find("Content-Length: ");
    const std::size_t body = length < headEnd ? std::stoul(answer.substr(length + 16)) : 0;
    return answer.size() >= headEnd + 4 + body;
  }

  int fSocket;
};

// Sends `bytes` on a new connection and answers what comes back before the
// server closes it (a request asks it to with "Connection: close").
inline std::string Exchange(int port, std::string_view bytes)
{
  const RawConnection connection(port);
  return connection.Valid() && connection.Send(bytes) ? connection.Answer() : std::string();
}
