// The preview server's reading of HTTP requests, without a socket: requests
// whole, in pieces and one after another, and every bound and fault refused
// with its status.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/preview/HttpRequestReader.h"
#include "tests/CaseNames.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using case_names::PrintTo;

using Found = HttpRequestReader::Found;

// 1 MiB, 1048576 bytes, the largest body each reader here is made to take; the refusal messages
// quote this number.
constexpr std::size_t kLargestBody = 1 << 20;

// What the reader finds in `bytes` given at once, up to the first whole
// request or refusal.
Found ReadAll(HttpRequestReader& reader, const std::string& bytes)
{
  reader.Append(bytes);
  // Read reports Head once the head is complete and needs another call to reach the body, so the
  // loop goes past Head and stops at Request, Refusal or Nothing.
  Found found = reader.Read();
  while (found == Found::Head)
    found = reader.Read();
  return found;
}

TEST(HttpRequestReaderTest, ReadsARequestComingAByteAtATime)
{
  const std::string request = "POST /render?size=16&kind=colour HTTP/1.1\r\nHost: 127.0.0.1:8640\r\n"
                              "Content-Type: application/json\r\nContent-Length: 5\r\n\r\nhello";
  HttpRequestReader reader(kLargestBody);
  EXPECT_FALSE(reader.Begun());
  std::vector<Found> found;
  for (const char byte : request)
  {
    reader.Append(std::string(1, byte));
    // Read is called after every byte; it gives Nothing while the request is incomplete, so across
    // the whole request only Head and then Request may appear.
    if (const Found next = reader.Read(); next != Found::Nothing)
      found.push_back(next);
  }
  EXPECT_THAT(found, ElementsAre(Found::Head, Found::Request));
  EXPECT_TRUE(reader.KeepsAlive());
  const PreviewRequest taken = reader.TakeRequest();
  EXPECT_EQ(taken.method, "POST");
  EXPECT_EQ(taken.path, "/render");
  // Query pairs and header names come back in key order, not the order sent, and header names are
  // lower-cased.
  EXPECT_THAT(taken.query, ElementsAre(Pair("kind", "colour"), Pair("size", "16")));
  EXPECT_THAT(taken.headers, ElementsAre(Pair("content-length", "5"), Pair("content-type", "application/json"),
                                         Pair("host", "127.0.0.1:8640")));
  EXPECT_EQ(taken.body, "hello");
  // Once the request is taken and no bytes are left over, the reader has no request begun.
  EXPECT_FALSE(reader.Begun());
}

TEST(HttpRequestReaderTest, ReadsRequestsSentAtOnceInTheirOrder)
{
  HttpRequestReader reader(kLargestBody);
  // Empty lines before a request are passed over.
  reader.Append("GET /a HTTP/1.1\r\n\r\nPOST /b HTTP/1.1\r\nContent-Length: 2\r\n\r\nxy\r\n"
                "GET /c HTTP/1.0\r\n\r\nGET /d");
  std::vector<std::string> read;
  // Head results are passed over; the loop ends at the first Nothing, which the unfinished "GET
  // /d" gives.
  for (Found found = reader.Read(); found != Found::Nothing; found = reader.Read())
    if (found == Found::Request)
    {
      const PreviewRequest request = reader.TakeRequest();
      read.push_back(request.path + " " + request.body + (reader.KeepsAlive() ? " kept" : " closed"));
    }
  // The first and third entries have two spaces because their bodies are empty; /c is closed
  // because it is HTTP/1.0.
  EXPECT_THAT(read, ElementsAre("/a  kept", "/b xy kept", "/c  closed"));
  // The partial "GET /d" stays buffered as a request begun.
  EXPECT_TRUE(reader.Begun());
}

TEST(HttpRequestReaderTest, DecodesThePathAndTheQuery)
{
  HttpRequestReader reader(kLargestBody);
  // %2F is decoded in the path, invalid escapes such as %ZZ are kept as written, '+' becomes a
  // space in the query, the empty pair between "&&" is dropped, and "c" without '=' gets an empty
  // value.
  ASSERT_EQ(ReadAll(reader, "GET /render%2F..%2Fetc?a=%ZZ&b=x+y%21&&c HTTP/1.1\r\n\r\n"), Found::Request);
  const PreviewRequest request = reader.TakeRequest();
  EXPECT_EQ(request.path, "/render/../etc");
  EXPECT_THAT(request.query, ElementsAre(Pair("a", "%ZZ"), Pair("b", "x y!"), Pair("c", "")));
}

TEST(HttpRequestReaderTest, ReadsAChunkedBody)
{
  HttpRequestReader reader(kLargestBody);
  // The transfer coding is matched without regard to case, the ";name=value" chunk extension and
  // the trailer line are passed over, and the trailing "GET" starts the next request.
  ASSERT_EQ(ReadAll(reader, "POST /render HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n"
                            "5\r\nhello\r\n6;name=value\r\n world\r\n0\r\nTrailer: x\r\n\r\nGET"),
            Found::Request);
  EXPECT_EQ(reader.TakeRequest().body, "hello world");
  EXPECT_TRUE(reader.Begun());
}

struct ConnectionCase
{
  const char* name;
  const char* head;
  bool keepsAlive;
  bool expectsContinue;
};

class HttpRequestReaderConnectionTest : public ::testing::TestWithParam<ConnectionCase>
{
};

TEST_P(HttpRequestReaderConnectionTest, KeepsTheConnectionAndAwaitsTheBodyAsAsked)
{
  HttpRequestReader reader(kLargestBody);
  reader.Append(GetParam().head);
  // Connection keeping and Expect are known once the head is read, before any body arrives.
  ASSERT_EQ(reader.Read(), Found::Head);
  EXPECT_EQ(reader.KeepsAlive(), GetParam().keepsAlive);
  EXPECT_EQ(reader.ExpectsContinue(), GetParam().expectsContinue);
}

// A "close" anywhere in the Connection list wins over keep-alive; HTTP/1.0 closes unless asked to
// keep alive; Expect is matched without regard to case, and a continue is only awaited when a
// Content-Length announces a body.
INSTANTIATE_TEST_SUITE_P(
  Heads, HttpRequestReaderConnectionTest,
  ::testing::Values(
    ConnectionCase{"Http11", "GET / HTTP/1.1\r\n\r\n", true, false},
    ConnectionCase{"Http11Close", "GET / HTTP/1.1\r\nConnection: Keep-Alive, Close\r\n\r\n", false, false},
    ConnectionCase{"Http10", "GET / HTTP/1.0\r\n\r\n", false, false},
    ConnectionCase{"Http10KeepAlive", "GET / HTTP/1.0\r\nConnection: keep-alive\r\n\r\n", true, false},
    ConnectionCase{"ContinueWithABody", "POST / HTTP/1.1\r\nExpect: 100-Continue\r\nContent-Length: 9\r\n\r\n",
                   true, true},
    ConnectionCase{"ContinueWithoutABody", "POST / HTTP/1.1\r\nExpect: 100-continue\r\n\r\n", true, false}),
  NamedAfterCase());

struct RefusalCase
{
  const char* name;
  std::string bytes;
  int status;
  const char* message;
};

class HttpRequestReaderRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(HttpRequestReaderRefusalTest, RefusesWithTheStatusAndReadsNoMore)
{
  HttpRequestReader reader(kLargestBody);
  // Each case must end in a refusal whose JSON body holds an "error" text.
  ASSERT_EQ(ReadAll(reader, GetParam().bytes), Found::Refusal);
  EXPECT_EQ(reader.Refusal().status, GetParam().status);
  EXPECT_EQ(reader.Refusal().contentType, "application/json");
  EXPECT_THAT(nlohmann::json::parse(reader.Refusal().body).at("error").get<std::string>(),
              HasSubstr(GetParam().message));
  // After a refusal the reader takes no more requests: even a well-formed one gives Refusal again,
  // and nothing counts as begun.
  reader.Append("GET / HTTP/1.1\r\n\r\n");
  EXPECT_EQ(reader.Read(), Found::Refusal);
  EXPECT_FALSE(reader.Begun());
}

// A head of `lines` header lines of `length` bytes each, unfinished.
std::string HeaderLines(int lines, std::size_t length)
{
  // The request line is 16 bytes; each header line is "X-" and its number, ": ", `length` letters
  // and CRLF, with no blank line to end the head.
  std::string head = "GET / HTTP/1.1\r\n";
  for (int line = 0; line < lines; ++line)
    head += "X-" + std::to_string(line) + ": " + std::string(length, 'a') + "\r\n";
  return head;
}

// An overflowing Content-Length gets 413 like one just past the bound, not 400. For
// ChunksOverTheLargest, 0x80000 + 0x80001 = 524288 + 524289 = 1048577 bytes, one more than the
// bound, refused at the second size line before its data comes.
INSTANTIATE_TEST_SUITE_P(
  Requests, HttpRequestReaderRefusalTest,
  ::testing::Values(
    // Refused as soon as it is past the bound, not when it ends.
    RefusalCase{"HeadOver16KiB", HeaderLines(1, 16 * 1024), 431, "a request's head is over 16384 bytes"},
    RefusalCase{"LineOver16KiB", "GET /" + std::string(16 * 1024, 'a'), 431, "over 16384 bytes"},
    RefusalCase{"ThousandLinesOf8KB", HeaderLines(1000, 8000), 431, "over 16384 bytes"},
    RefusalCase{"HundredAndOneHeaderLines", HeaderLines(101, 1), 431, "more than 100 header lines"},
    RefusalCase{"NoTarget", "GET\r\n\r\n", 400, "not METHOD TARGET HTTP/1.1"},
    RefusalCase{"Tls", "\x16\x03\x01\x02\x05\x01\r\n\r\n", 400, "not METHOD TARGET HTTP/1.1"},
    RefusalCase{"MethodNotAWord", "GE(T / HTTP/1.1\r\n\r\n", 400, "method is not a word"},
    RefusalCase{"AbsoluteTarget", "GET http://example.com/ HTTP/1.1\r\n\r\n", 400, "target is not a path"},
    RefusalCase{"Http2", "GET / HTTP/2.0\r\n\r\n", 505, "not HTTP/2.0"},
    RefusalCase{"NoColon", "GET / HTTP/1.1\r\nHost\r\n\r\n", 400, "not NAME: VALUE"},
    RefusalCase{"SpaceBeforeColon", "GET / HTTP/1.1\r\nHost : x\r\n\r\n", 400, "not NAME: VALUE"},
    RefusalCase{"FoldedLine", "GET / HTTP/1.1\r\nA: b\r\n c\r\n\r\n", 400, "not NAME: VALUE"},
    RefusalCase{"ControlInValue", "GET / HTTP/1.1\r\nA: b" + std::string(1, '\0') + "c\r\n\r\n", 400,
                "control character"},
    RefusalCase{"LengthNotANumber", "POST / HTTP/1.1\r\nContent-Length: 12a\r\n\r\n", 400, "not a whole number"},
    RefusalCase{"LengthSigned", "POST / HTTP/1.1\r\nContent-Length: +1\r\n\r\n", 400, "not a whole number"},
    RefusalCase{"TwoLengths", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400,
                "two Content-Lengths"},
    RefusalCase{"LengthOverTheLargest", "POST / HTTP/1.1\r\nContent-Length: 1048577\r\n\r\n", 413,
                "the body is over 1048576 bytes"},
    RefusalCase{"LengthPastAnyNumber", "POST / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", 413,
                "over 1048576 bytes"},
    RefusalCase{"Gzip", "POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", 400, "not as 'gzip'"},
    RefusalCase{"ChunksAndLength", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nContent-Length: 1\r\n\r\n",
                400, "both a Content-Length and chunks"},
    RefusalCase{"ChunkSizeNotHex", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400,
                "not a hexadecimal number"},
    RefusalCase{"ChunkLongerThanItsSize", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n", 400,
                "longer than its size"},
    RefusalCase{"ChunksOverTheLargest",
                "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n80000\r\n" + std::string(0x80000, 'a') +
                  "\r\n80001\r\n",
                413, "over 1048576 bytes"},
    RefusalCase{"ChunkFramingOver16KiB",
                [] {
                  std::string chunks = "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
                  // Each chunk adds 5 bytes of framing for one byte of body, so 4000 chunks give
                  // 20000 framing bytes, past 16384, while the body is only 4000 bytes.
                  for (int chunk = 0; chunk < 4000; ++chunk)
                    chunks += "1\r\na\r\n";
                  return chunks;
                }(),
                400, "framing and trailers are over 16384 bytes"}),
  NamedAfterCase());

TEST(HttpRequestReaderTest, TakesAHeadOfAHundredLinesWithinSixteenKilobytes)
{
  HttpRequestReader reader(kLargestBody);
  // The request line and 100 header lines of 149 or 150 bytes: 15,008 bytes.
  EXPECT_EQ(ReadAll(reader, HeaderLines(100, 150 - 8) + "\r\n"), Found::Request);
  // 100 header lines are taken, the most allowed; the refusal suite refuses 101.
  EXPECT_EQ(reader.TakeRequest().headers.size(), 100u);
}

} // namespace
