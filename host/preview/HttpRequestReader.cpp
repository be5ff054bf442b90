/*
 * Parses HTTP/1.1 requests incrementally from bytes appended to fBuffer, with fRead marking how
 * far they are consumed. Read steps through phases: the head is scanned line by line, with
 * fHeadScanned remembering how far so that whole lines are not scanned again; once complete, the
 * head is parsed and checked and reported as Found::Head so that the caller can vet it, then its
 * body is read whole by Content-Length or chunk by chunk. A finished request stays Whole until
 * TakeRequest hands it over and drops the consumed bytes, leaving any pipelined bytes for the next
 * head. Any fault is thrown as a HeadFault and turned by Refuse into a Refusal that stays.
 */
#include "host/preview/HttpRequestReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// What is wrong with a request's head, its status and its message.
class HeadFault : public std::runtime_error
{
public:
  // Carries the status to Refuse, which answers with it and the message.
  HeadFault(int status, const std::string& message) : std::runtime_error(message), fStatus(status) {}
  int Status() const { return fStatus; }

private:
  int fStatus;
};

constexpr int kVersionNotSupported = 505;
// A chunk's size line: its hex digits and any extension a client adds.
constexpr std::size_t kLongestChunkLine = 1024;

// ASCII digits only; std::isdigit would depend on the locale.
bool IsDigit(char character)
{
  return character >= '0' && character <= '9';
}

// The characters HTTP allows in a token (a method or a header name): letters, digits and these
// symbols.
bool IsTokenCharacter(char character)
{
  return std::isalnum(static_cast<unsigned char>(character)) != 0 ||
         std::strchr("!#$%&'*+-.^_`|~", character) != nullptr;
}

bool IsToken(std::string_view text)
{
  return !text.empty() && std::ranges::all_of(text, IsTokenCharacter);
}

// A header's value may hold any byte but the controls other than a tab.
bool IsFieldValue(std::string_view text)
{
  return std::ranges::none_of(text, [](char character) {
    const auto byte = static_cast<unsigned char>(character);
    return (byte < 0x20 && byte != '\t') || byte == 0x7f;
  });
}

// Strips spaces and tabs at both ends: "  a b\t" gives "a b", and an all-blank text gives an empty
// one.
std::string_view Trimmed(std::string_view text)
{
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The cast to unsigned char keeps bytes above 0x7f from reaching std::tolower as negative values,
// which it does not accept.
std::string LowerCase(std::string_view text)
{
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](char character) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
  });
  return lower;
}

// A line without its ending: "\n", or "\r\n" as HTTP has it.
std::string_view WithoutLineEnd(std::string_view line)
{
  return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// -1 marks a character that is not a hex digit.
int HexDigit(char character)
{
  if (character >= '0' && character <= '9')
    return character - '0';
  if (character >= 'a' && character <= 'f')
    return character - 'a' + 10;
  if (character >= 'A' && character <= 'F')
    return character - 'A' + 10;
  return -1;
}

bool IsHexDigit(char character)
{
  return HexDigit(character) >= 0;
}

// %XX decoded, and '+' as a space where `plusIsSpace` (a query's form
// encoding); a '%' not followed by two hex digits stays as it is.
std::string PercentDecoded(std::string_view text, bool plusIsSpace)
{
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t index = 0; index < text.size(); ++index)
  {
    const char character = text[index];
    if (character == '%' && index + 2 < text.size() && IsHexDigit(text[index + 1]) && IsHexDigit(text[index + 2]))
    {
      decoded.push_back(static_cast<char>(HexDigit(text[index + 1]) * 16 + HexDigit(text[index + 2])));
      index += 2;
    }
    else
      decoded.push_back(plusIsSpace && character == '+' ? ' ' : character);
  }
  return decoded;
}

// Splits at '&' and each pair at its first '=': "a=1&&b&a=2" gives a=1, a=2 and b with an empty
// value, empty pairs being skipped and repeated names kept.
std::multimap<std::string, std::string> QueryOf(std::string_view query)
{
  std::multimap<std::string, std::string> parameters;
  while (!query.empty())
  {
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    // Past the '&', or to the end when there is none.
    query.remove_prefix(std::min(end + 1, query.size()));
    if (pair.empty())
      continue;
    const std::size_t equals = std::min(pair.find('='), pair.size());
    parameters.emplace(PercentDecoded(pair.substr(0, equals), true),
                       PercentDecoded(pair.substr(std::min(equals + 1, pair.size())), true));
  }
  return parameters;
}

// Whether a comma-separated header value lists `token`, in any case.
bool Lists(std::string_view value, std::string_view token)
{
  while (!value.empty())
  {
    const std::size_t end = std::min(value.find(','), value.size());
    if (LowerCase(Trimmed(value.substr(0, end))) == token)
      return true;
    value.remove_prefix(std::min(end + 1, value.size()));
  }
  return false;
}

// The whole number of a Content-Length, one past the largest for any
// number too large to hold.
std::uint64_t ContentLengthOf(std::string_view text)
{
  std::uint64_t length = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
  if (text.empty() || end != text.data() + text.size() || !std::ranges::all_of(text, IsDigit))
    throw HeadFault(kBadRequest, "the Content-Length is not a whole number of bytes");
  return error == std::errc::result_out_of_range ? std::numeric_limits<std::uint64_t>::max() : length;
}

} // namespace

HttpRequestReader::HttpRequestReader(std::size_t largestBody) : fLargestBody(largestBody)
{
}

void HttpRequestReader::Append(std::string_view bytes)
{
  // After a refusal nothing more is kept: the buffer stays empty while the connection winds down.
  if (fPhase != Phase::Refused)
    fBuffer.append(bytes);
}

bool HttpRequestReader::Begun() const
{
  // True from a request's first byte until it is taken; in the Head phase, only while unread bytes
  // wait. False after a refusal.
  return fPhase != Phase::Refused && (fPhase != Phase::Head || fRead < fBuffer.size());
}

HttpRequestReader::Found HttpRequestReader::Read()
{
  // Whole answers Request again until TakeRequest, and Refused answers Refusal from then on.
  switch (fPhase)
  {
  case Phase::Head:
    return ReadHead();
  case Phase::Body:
    return ReadBody();
  case Phase::ChunkSize:
  case Phase::ChunkData:
  case Phase::ChunkEnd:
  case Phase::Trailers:
    return ReadChunks();
  case Phase::Whole:
    return Found::Request;
  case Phase::Refused:
    return Found::Refusal;
  }
  // Not reached for any of the phases above.
  return Found::Nothing;
}

HttpRequestReader::Found HttpRequestReader::ReadHead()
{
  // Empty lines before a request are passed over, as HTTP asks, and let go:
  // a client that sends nothing else does not fill the buffer.
  if (fHeadScanned == 0)
  {
    while (fRead < fBuffer.size() && (fBuffer[fRead] == '\r' || fBuffer[fRead] == '\n'))
      ++fRead;
    fBuffer.erase(0, fRead);
    fRead = 0;
  }
  // Resumes after the last whole line scanned, so a head arriving in pieces is not searched from
  // its start each time.
  std::size_t lineStart = fRead + fHeadScanned;
  for (;;)
  {
    const std::size_t lineEnd = fBuffer.find('\n', lineStart);
    if (lineEnd == std::string::npos)
      break;
    const std::string_view line = WithoutLineEnd(std::string_view(fBuffer).substr(lineStart, lineEnd - lineStart));
    // fHeadScanned counts the head's bytes through this line, counted from fRead.
    fHeadScanned = lineEnd + 1 - fRead;
    // Over the limit, the loop stops and the check after it refuses, since fBuffer then holds more
    // than kLargestHead unread bytes.
    if (fHeadScanned > kLargestHead)
      break;
    if (line.empty())
    {
      try
      {
        // The head without its closing blank line; every line in it ends with '\n', and the first
        // is not empty.
        ParseHead(std::string_view(fBuffer).substr(fRead, lineStart - fRead));
      }
      catch (const HeadFault& fault)
      {
        return Refuse(fault.Status(), fault.what());
      }
      // Consumes the head and its blank line; the body, if any, starts at fRead.
      fRead += fHeadScanned;
      fHeadScanned = 0;
      fHeadLines = 0;
      fPhase = fChunked ? Phase::ChunkSize : Phase::Body;
      return Found::Head;
    }
    // The request line and its header lines.
    if (++fHeadLines > kMostHeaderLines + 1)
      return Refuse(kHeadTooLarge, "a request has more than " + std::to_string(kMostHeaderLines) + " header lines");
    lineStart = lineEnd + 1;
  }
  // No blank line yet: a head still growing is refused once its unread bytes pass kLargestHead,
  // whether or not its last line has ended.
  if (fBuffer.size() - fRead > kLargestHead)
    return Refuse(kHeadTooLarge, "a request's head is over " + std::to_string(kLargestHead) + " bytes");
  return Found::Nothing;
}

// Resets what the previous request on this connection set, then parses the request line, each
// header line and the framing headers; the first fault thrown stops it.
void HttpRequestReader::ParseHead(std::string_view head)
{
  fRequest = {};
  fKeepsAlive = true;
  fExpectsContinue = false;
  fChunked = false;
  fBodyLeft = 0;
  fFramingBytes = 0;
  const std::size_t requestLineEnd = head.find('\n');
  // The head ends with '\n', so the request line's end is found, and the loop below consumes whole
  // lines.
  ParseRequestLine(WithoutLineEnd(head.substr(0, requestLineEnd)));
  for (std::string_view rest = head.substr(requestLineEnd + 1); !rest.empty();)
  {
    const std::size_t end = rest.find('\n');
    ParseHeaderLine(WithoutLineEnd(rest.substr(0, end)));
    rest.remove_prefix(end + 1);
  }
  ReadFraming();
}

void HttpRequestReader::ParseRequestLine(std::string_view line)
{
  // Exactly two spaces: "GET /a%20b?x=1+2 HTTP/1.1" gives method GET, path "/a b" and x = "1 2"; a
  // third space, as in an unencoded path, is refused.
  const std::size_t firstSpace = line.find(' ');
  const std::size_t secondSpace = line.find(' ', firstSpace + 1);
  if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos ||
      line.find(' ', secondSpace + 1) != std::string_view::npos)
    throw HeadFault(kBadRequest, "the request line is not METHOD TARGET HTTP/1.1");
  const std::string_view method = line.substr(0, firstSpace);
  const std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  const std::string_view version = line.substr(secondSpace + 1);
  if (!IsToken(method))
    throw HeadFault(kBadRequest, "the request's method is not a word");
  // Only targets starting with '/' are taken, with no control characters or tabs.
  if (!target.starts_with('/') || !IsFieldValue(target) || target.find_first_of(" \t") != std::string_view::npos)
    throw HeadFault(kBadRequest, "the request's target is not a path");
  // HTTP/1.0 closes by default; a Connection: keep-alive header can change that in ReadFraming.
  if (version == "HTTP/1.0")
    fKeepsAlive = false;
  else if (version != "HTTP/1.1")
  {
    // "HTTP/2.0" is well formed and gets 505; "HTTP/1.10" or "FTP/1.1" gets 400.
    const bool someVersion = version.size() == 8 && version.starts_with("HTTP/") && IsDigit(version[5]) &&
                             version[6] == '.' && IsDigit(version[7]);
    if (someVersion)
      throw HeadFault(kVersionNotSupported, "the server speaks HTTP/1.1 and 1.0, not " + std::string(version));
    throw HeadFault(kBadRequest, "the request line is not METHOD TARGET HTTP/1.1");
  }
  fRequest.method = method;
  const std::size_t question = target.find('?');
  // Split before decoding, so "%3F" in the path does not start a query and "%26" in the query does
  // not split a pair; '+' stays in the path.
  fRequest.path = PercentDecoded(target.substr(0, question), false);
  if (question != std::string_view::npos)
    fRequest.query = QueryOf(target.substr(question + 1));
}

// Names are stored lowercased, so lookups use lowercase; a space before the colon makes the name
// no token and is refused. Repeated headers are all kept.
void HttpRequestReader::ParseHeaderLine(std::string_view line)
{
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || !IsToken(line.substr(0, colon)))
    throw HeadFault(kBadRequest, "a header line is not NAME: VALUE");
  const std::string_view value = Trimmed(line.substr(colon + 1));
  if (!IsFieldValue(value))
    throw HeadFault(kBadRequest, "a header's value holds a control character");
  fRequest.headers.emplace(LowerCase(line.substr(0, colon)), value);
}

// How the body comes, and what the connection does after.
void HttpRequestReader::ReadFraming()
{
  // Every Content-Length must agree: two of 5 give 5, while one of 5 and one of 6 are refused.
  const auto [lengthsBegin, lengthsEnd] = fRequest.headers.equal_range("content-length");
  for (auto length = lengthsBegin; length != lengthsEnd; ++length)
  {
    const std::uint64_t bytes = ContentLengthOf(length->second);
    if (length != lengthsBegin && bytes != fBodyLeft)
      throw HeadFault(kBadRequest, "the request gives two Content-Lengths");
    fBodyLeft = bytes;
  }
  // Checked before any body byte is awaited, so an oversized body is refused from its head alone.
  if (fBodyLeft > fLargestBody)
    throw HeadFault(kTooLarge, "the body is over " + std::to_string(fLargestBody) + " bytes");
  if (const auto coding = fRequest.headers.find("transfer-encoding"); coding != fRequest.headers.end())
  {
    // Only a single Transfer-Encoding of exactly "chunked" is taken; "gzip, chunked" is refused,
    // and the value quoted is cut to 40 characters.
    if (fRequest.headers.count("transfer-encoding") > 1 || LowerCase(coding->second) != "chunked")
      throw HeadFault(kBadRequest, "a body comes whole or chunked, not as '" + coding->second.substr(0, 40) + "'");
    // A request giving both is refused, so there is no doubt where its body ends.
    if (lengthsBegin != lengthsEnd)
      throw HeadFault(kBadRequest, "the request gives both a Content-Length and chunks");
    fChunked = true;
  }
  const auto connection = fRequest.headers.equal_range("connection");
  // Each Connection header in turn, later ones overriding earlier; within one header "close" wins
  // over "keep-alive".
  for (auto option = connection.first; option != connection.second; ++option)
  {
    if (Lists(option->second, "close"))
      fKeepsAlive = false;
    else if (Lists(option->second, "keep-alive"))
      fKeepsAlive = true;
  }
  const auto expect = fRequest.headers.find("expect");
  // 100-continue counts only when a body is due; a request without one needs no go-ahead.
  fExpectsContinue = expect != fRequest.headers.end() && LowerCase(expect->second) == "100-continue" &&
                     (fChunked || fBodyLeft > 0);
}

HttpRequestReader::Found HttpRequestReader::ReadBody()
{
  const std::size_t available = fBuffer.size() - fRead;
  // Waits until the whole body is buffered; a zero length completes at once.
  if (available < fBodyLeft)
    return Found::Nothing;
  fRequest.body.assign(fBuffer, fRead, static_cast<std::size_t>(fBodyLeft));
  fRead += static_cast<std::size_t>(fBodyLeft);
  return Complete();
}

// The next framing line, or nothing until its '\n' arrives. Its length is checked before the line
// is whole, so a line that never ends is refused once 1024 bytes have come, and all the framing
// lines of one body together are held to kLargestHead.
std::optional<std::string_view> HttpRequestReader::ChunkLine()
{
  const std::size_t end = fBuffer.find('\n', fRead);
  const std::size_t length = (end == std::string::npos ? fBuffer.size() : end + 1) - fRead;
  if (length > kLongestChunkLine)
    throw HeadFault(kBadRequest, "a line of a chunked body's framing is over " + std::to_string(kLongestChunkLine) +
                                   " bytes");
  if (fFramingBytes + length > kLargestHead)
    throw HeadFault(kBadRequest, "a chunked body's framing and trailers are over " + std::to_string(kLargestHead) +
                                   " bytes: send larger chunks");
  if (end == std::string::npos)
    return std::nullopt;
  const std::string_view line = WithoutLineEnd(std::string_view(fBuffer).substr(fRead, end - fRead));
  // Consumed only when whole; a partial line is looked at again on the next call.
  fRead = end + 1;
  fFramingBytes += length;
  return line;
}

HttpRequestReader::Found HttpRequestReader::ReadChunks()
{
  try
  {
    for (;;)
    {
      // Data is taken as it comes; fBodyLeft counts the chunk's bytes still due.
      if (fPhase == Phase::ChunkData)
      {
        const std::size_t taken = std::min<std::size_t>(static_cast<std::size_t>(fBodyLeft), fBuffer.size() - fRead);
        fRequest.body.append(fBuffer, fRead, taken);
        fRead += taken;
        fBodyLeft -= taken;
        if (fBodyLeft > 0)
          return Found::Nothing;
        fPhase = Phase::ChunkEnd;
        continue;
      }
      const std::optional<std::string_view> line = ChunkLine();
      if (!line)
        return Found::Nothing;
      // After a chunk's data its line must be empty: the line end that closes the chunk.
      if (fPhase == Phase::ChunkEnd)
      {
        if (!line->empty())
          throw HeadFault(kBadRequest, "a chunk is longer than its size says");
        fPhase = Phase::ChunkSize;
      }
      else if (fPhase == Phase::Trailers)
      {
        // Trailer lines are read and dropped; the empty line after them completes the request.
        if (line->empty())
          return Complete();
      }
      else
      {
        // Chunk extensions after ';' are ignored: "1a;name=value" gives 26 bytes.
        const std::string_view digits = Trimmed(line->substr(0, line->find(';')));
        std::uint64_t size = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
        if (digits.empty() || end != digits.data() + digits.size() || !std::ranges::all_of(digits, IsHexDigit))
          throw HeadFault(kBadRequest, "a chunk's size is not a hexadecimal number");
        // body.size() never exceeds fLargestBody, as each chunk is checked here, so the
        // subtraction cannot wrap; a chunk larger than the room left is refused before its data
        // arrives.
        if (error == std::errc::result_out_of_range || size > fLargestBody - fRequest.body.size())
          throw HeadFault(kTooLarge, "the body is over " + std::to_string(fLargestBody) + " bytes");
        fBodyLeft = size;
        // A zero size is the last chunk; trailers follow.
        fPhase = size == 0 ? Phase::Trailers : Phase::ChunkData;
      }
    }
  }
  catch (const HeadFault& fault)
  {
    return Refuse(fault.Status(), fault.what());
  }
}

HttpRequestReader::Found HttpRequestReader::Complete()
{
  fPhase = Phase::Whole;
  return Found::Request;
}

PreviewRequest HttpRequestReader::TakeRequest()
{
  // Drops the consumed bytes; what remains is the start of a pipelined request, read by the next
  // Read.
  fBuffer.erase(0, fRead);
  fRead = 0;
  fPhase = Phase::Head;
  // fRequest is left empty, ready for the next head.
  return std::exchange(fRequest, {});
}

HttpRequestReader::Found HttpRequestReader::Refuse(int status, std::string_view message)
{
  // Refused is final: Append drops later bytes and Read answers the same refusal.
  fPhase = Phase::Refused;
  fRefusal = PreviewResponse::Error(status, message);
  fBuffer.clear();
  // Releases the buffer's memory too, since a refused connection reads no further request.
  fBuffer.shrink_to_fit();
  fRead = 0;
  return Found::Refusal;
}
