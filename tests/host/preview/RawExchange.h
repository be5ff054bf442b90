#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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
  // connection or stops sending. What comes after it is kept for the next
  // call: the answers to requests sent at once come one after another. The
  // connection stays open for writing, as a client that waits for its
  // answer keeps it.
  std::string Answer()
  {
    char buffer[4096];
    for (ssize_t got = 0; WholeLength(fReceived) == 0 && (got = ::recv(fSocket, buffer, sizeof buffer, 0)) > 0;)
      fReceived.append(buffer, static_cast<std::size_t>(got));
    const std::size_t length = WholeLength(fReceived);
    if (length == 0)
      return std::exchange(fReceived, {});
    std::string answer = fReceived.substr(0, length);
    fReceived.erase(0, length);
    return answer;
  }
  // Whether the server has closed the connection, once what it sent is read.
  bool Closed()
  {
    char byte = 0;
    return fReceived.empty() && ::recv(fSocket, &byte, 1, 0) == 0;
  }

private:
  // The length of the first whole answer in `received`; 0 while it is not.
  static std::size_t WholeLength(const std::string& received)
  {
    const std::size_t headEnd = received.find("\r\n\r\n");
    if (headEnd == std::string::npos)
      return 0;
    const std::size_t length = received.find("Content-Length: ");
    const std::size_t body = length < headEnd ? std::stoul(received.substr(length + 16)) : 0;
    return received.size() >= headEnd + 4 + body ? headEnd + 4 + body : 0;
  }

  int fSocket;
  std::string fReceived;
};

// Sends `bytes` on a new connection and answers what comes back before the
// server closes it (a request asks it to with "Connection: close").
inline std::string Exchange(int port, std::string_view bytes)
{
  RawConnection connection(port);
  return connection.Valid() && connection.Send(bytes) ? connection.Answer() : std::string();
}

// The Host header of a request to the server at `port` of loopback.
inline std::string HostHeader(int port)
{
  return "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
}

// A POST of `body` to `target` of the server at `port` as one request's
// bytes, the connection closed after it.
inline std::string PostBytes(int port, const std::string& target, const std::string& body,
                             const std::string& type = "application/json")
{
  return "POST " + target + " HTTP/1.1\r\n" + HostHeader(port) + "Content-Type: " + type +
         "\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}
