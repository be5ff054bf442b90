#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/preview/PreviewRequest.h"
#include "host/preview/PreviewResponse.h"

// Reads HTTP/1.x requests from the bytes of a connection as they come, one
// after another (a client may send the next before the first is answered),
// with every part bounded: the head to kLargestHead bytes and
// kMostHeaderLines lines (431 past either), the body to the largest the
// reader is made with (413), given by its Content-Length or in chunks. What
// is not HTTP is refused 400. A refusal ends the connection: the reader
// reads nothing after it.
//
// Socket-free, so that it is tested and fuzzed alone: the connection
// appends what it receives and asks Read what it makes of it.
class HttpRequestReader
{
public:
  // What a browser sends, cookies of other servers on the same name
  // included, fits with room to spare.
  static constexpr std::size_t kLargestHead = 16 * 1024;
  static constexpr std::size_t kMostHeaderLines = 100;

  enum class Found
  {
    // More bytes are needed.
    Nothing,
    // The request's head is whole: Request() has all but its body.
    Head,
    // The request is whole: take it with TakeRequest().
    Request,
    // What came is refused: Refusal() says why.
    Refusal
  };

  explicit HttpRequestReader(std::size_t largestBody);

  void Append(std::string_view bytes);
  // Reads on as far as the bytes go: Head once for each request, then
  // Request, or Refusal at the first fault.
  Found Read();

  // The request read so far, its headers' names in lower case; the server
  // may change it before it is taken (the guard takes out a token).
  PreviewRequest& Request() { return fRequest; }
  // Whether the client keeps the connection after this request's answer.
  bool KeepsAlive() const { return fKeepsAlive; }
  // Whether the client waits for "100 Continue" before it sends the body.
  bool ExpectsContinue() const { return fExpectsContinue; }
  // Hands the whole request over and goes on to the next.
  PreviewRequest TakeRequest();
  const PreviewResponse& Refusal() const { return fRefusal; }

  // Whether bytes of a request have come that are not yet taken.
  bool Begun() const;

private:
  enum class Phase
  {
    Head,
    Body,
    ChunkSize,
    ChunkData,
    ChunkEnd,
    Trailers,
    Whole,
    Refused
  };

  Found ReadHead();
  Found ReadBody();
  Found ReadChunks();
  // One line of the chunked body's framing, without its line end, or
  // nothing until it is whole.
  std::optional<std::string_view> ChunkLine();
  void ParseHead(std::string_view head);
  void ParseRequestLine(std::string_view line);
  void ParseHeaderLine(std::string_view line);
  void ReadFraming();
  Found Refuse(int status, std::string_view message);
  Found Complete();

  std::size_t fLargestBody;
  std::string fBuffer;
  // Where the unread bytes start.
  std::size_t fRead = 0;
  // How far the head's lines have been counted, and how many there are.
  std::size_t fHeadScanned = 0;
  std::size_t fHeadLines = 0;
  Phase fPhase = Phase::Head;
  PreviewRequest fRequest;
  bool fKeepsAlive = true;
  bool fExpectsContinue = false;
  bool fChunked = false;
  std::uint64_t fBodyLeft = 0;
  // The bytes of chunk framing and trailers read, bounded as a head is.
  std::size_t fFramingBytes = 0;
  PreviewResponse fRefusal;
};
