// The preview server over real sockets on loopback: what httplib carries,
// what it refuses itself, and a thousand malformed requests.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/preview/PreviewServer.h"
#include "tests/host/preview/PreviewFixture.h"
#include "tests/host/preview/RawExchange.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The server of the suite's API listening on a free port of loopback.
class PreviewServerTest : public PreviewFixture
{
protected:
  PreviewServerTest() : fServer(Api()), fPort(fServer.Bind("127.0.0.1", 0))
  {
    fListening = std::thread([this] { fServer.Listen(); });
  }
  ~PreviewServerTest() override
  {
    fServer.Stop();
    fListening.join();
  }

  httplib::Client Client() const
  {
    httplib::Client client("127.0.0.1", fPort);
    client.set_read_timeout(5);
    return client;
  }

  PreviewServer fServer;
  int fPort;
  std::thread fListening;
};

const char* const kGray = R"({"shader": {"class": "Gray", "set": "saturate"}, "size": 32})";

TEST_F(PreviewServerTest, CarriesRequestsAndAnswers)
{
  httplib::Client client = Client();
  const httplib::Result page = client.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");

  // The tree is the body whatever type the client gives it: a form's
  // fields are not taken for the query.
  const httplib::Result swatch = client.Post("/render?kind=shading", kGray, "application/x-www-form-urlencoded");
  ASSERT_TRUE(swatch);
  EXPECT_EQ(swatch->status, 200);
  EXPECT_EQ(swatch->get_header_value("Content-Type"), "image/png");
  EXPECT_THAT(swatch->body, StartsWith("\x89PNG"));

  const httplib::Result unknown = client.Get("/render%2F..%2Fetc?a=%ZZ");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
}

// A tree of `size` bytes, spaces after its one node.
std::string TreeOfSize(std::size_t size)
{
  const std::string tree = R"({"shader": {"class": "Gray"}, "size": 8})";
  return tree + std::string(size - tree.size(), ' ');
}

TEST_F(PreviewServerTest, TakesABodyOfOneMebibyteOfAnyTypeAndRefusesALargerOne)
{
  httplib::Client client = Client();
  // curl's type for --data-binary, which httplib would parse as a form.
  for (const char* type : {"application/json", "application/x-www-form-urlencoded"})
  {
    const httplib::Result atTheLimit = client.Post("/render", TreeOfSize(1 << 20), type);
    ASSERT_TRUE(atTheLimit);
    EXPECT_EQ(atTheLimit->status, 200) << type;
    const httplib::Result over = client.Post("/render", TreeOfSize((1 << 20) + 1), type);
    ASSERT_TRUE(over);
    EXPECT_EQ(over->status, 413) << type;
    EXPECT_EQ(over->body, R"({"error":"the body is over 1048576 bytes","path":""})");
  }
  // A length over the limit is refused whether the body comes or not.
  const std::string answer =
    Exchange(fPort, "PUT /render HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 99999999999\r\n\r\n{");
  EXPECT_THAT(answer, StartsWith("HTTP/1.1 413 "));

  const httplib::Result form = client.Post("/render", httplib::MultipartFormDataItems{{"tree", "{}", "", ""}});
  ASSERT_TRUE(form);
  EXPECT_EQ(form->status, 400);
  EXPECT_THAT(form->body, HasSubstr("not a multipart form"));
}

TEST_F(PreviewServerTest, AnswersWhatHttplibRefusesAsJson)
{
  for (const char* request : {"BREW / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "GET\r\n\r\n", "\x16\x03\x01\x02\x05\x01\r\n\r\n"})
  {
    const std::string answer = Exchange(fPort, request);
    EXPECT_THAT(answer, StartsWith("HTTP/1.1 4")) << request;
    EXPECT_THAT(answer, HasSubstr(R"({"error":")")) << request;
  }
}

// The resident set of this process, in bytes.
std::size_t ResidentBytes()
{
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Malformed request number `index`, of a few kinds in turn.
std::string Malformed(int index, std::mt19937& random)
{
  std::uniform_int_distribution<int> byte(0, 255);
  const auto post = [](const std::string& path, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
  };
  const std::string tree = R"({"shader": {"class": "Spoke", "set": "twelve", "parameters": {"fSpokes": 12}}})";
  switch (index % 8)
  {
  case 0:
  {
    std::string bytes(static_cast<std::size_t>(1 + random() % 2000), '\0');
    for (char& character : bytes)
      character = static_cast<char>(byte(random));
    // Ended as a head is, so that the server does not wait for more.
    return bytes + "\r\n\r\n";
  }
  case 1:
    return post("/render", tree.substr(0, random() % tree.size()));
  case 2:
    return post("/render", R"({"shader": {"class": "Spoke", "parameters": {"fSpokes": 1e400}}, "size": )" +
                             std::string(400, '9') + "}");
  case 3:
    return post("/render?size=" + std::string(30, '9'), tree);
  case 4:
    return post("/event", std::string(10'000, '[') + std::string(10'000, ']'));
  case 5:
    return post("/render", std::string(10'000, '{'));
  case 6:
    return "FROB /" + std::to_string(random()) + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  default:
    return "GET /no/such/path/" + std::to_string(random()) + "?x=" + std::string(100, '%') +
           " HTTP/1.1\r\nConnection: close\r\n\r\n";
  }
}

// Memory the server may keep after the run, allocator caches included.
constexpr std::size_t kRetainedBytes = 8 << 20;

TEST_F(PreviewServerTest, AThousandMalformedRequestsLeaveItAnsweringWithTheMemoryItHad)
{
  httplib::Client client = Client();
  for (int warm = 0; warm < 20; ++warm)
    ASSERT_EQ(client.Post("/render", kGray, "application/json")->status, 200);
  const std::size_t before = ResidentBytes();

  // A client that sends a byte a second meanwhile, and goes on sending
  // while a normal request is answered.
  std::atomic<int> sent = 0;
  std::atomic<bool> done = false;
  std::thread slow([this, &sent, &done] {
    const RawConnection connection(fPort);
    const std::string request = "POST /render HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n";
    for (std::size_t next = 0; !done && next < request.size() && connection.Send(request.substr(next, 1)); ++next)
    {
      ++sent;
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  });
  std::mt19937 random(40);
  int answered = 0;
  for (int index = 0; index < 1000; ++index)
    if (Exchange(fPort, Malformed(index, random)).starts_with("HTTP/1.1 4"))
      ++answered;
  EXPECT_EQ(answered, 1000);
  while (sent < 3)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));

  const auto started = std::chrono::steady_clock::now();
  const httplib::Result normal = client.Post("/render", kGray, "application/json");
  const auto took = std::chrono::steady_clock::now() - started;
  done = true;
  slow.join();
  ASSERT_TRUE(normal);
  EXPECT_EQ(normal->status, 200);
  EXPECT_LT(took, std::chrono::seconds(1));
  EXPECT_LT(ResidentBytes(), before + kRetainedBytes) << "before: " << before;
}

} // namespace
