// The preview server over real sockets on loopback: what it carries, what it
// refuses itself and from whom, the bounds on each request and connection,
// renders stopped past their budget or when their client goes, and the
// memory left after thousands of requests.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/preview/PreviewServer.h"
#include "host/swatch/ShaderCatalogue.h"
#include "host/tree/SheetTrees.h"
#include "tests/CaseNames.h"
#include "tests/Deadline.h"
#include "tests/host/preview/HeavyTree.h"
#include "tests/host/preview/LoopbackPreview.h"
#include "tests/host/preview/PreviewFixture.h"
#include "tests/host/preview/RawExchange.h"

namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using case_names::PrintTo;

// The server of the suite's API listening on a free port of loopback.
class PreviewServerTest : public PreviewFixture
{
protected:
  PreviewServerTest() : fServer(Api()), fPort(fServer.Bind("127.0.0.1", 0))
  {
    fListening = std::thread([this] {
      fServer.Listen();
      fListened = true;
    });
  }
  ~PreviewServerTest() override
  {
    fServer.Stop();
    deadline::AwaitOrEnd([this] { return fListened.load(); }, "the preview server's stop");
    fListening.join();
  }

  httplib::Client Client() const
  {
    httplib::Client client("127.0.0.1", fPort);
    client.set_read_timeout(std::chrono::duration_cast<std::chrono::seconds>(deadline::kHungAfter).count());
    return client;
  }

  PreviewServer fServer;
  int fPort;
  std::atomic<bool> fListened = false;
  std::thread fListening;
};

const char* const kGray = R"({"shader": {"class": "Gray", "set": "saturate"}, "size": 32})";

// The JSON error of an answer's body.
std::string ErrorOf(const std::string& answer)
{
  return nlohmann::json::parse(answer.substr(answer.find("\r\n\r\n") + 4)).at("error").get<std::string>();
}

TEST_F(PreviewServerTest, CarriesRequestsAndAnswers)
{
  httplib::Client client = Client();
  const httplib::Result page = client.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(page->get_header_value("X-Frame-Options"), "DENY");

  const httplib::Result swatch = client.Post("/render?kind=shading", kGray, "application/json");
  ASSERT_TRUE(swatch);
  EXPECT_EQ(swatch->status, 200);
  EXPECT_EQ(swatch->get_header_value("Content-Type"), "image/png");
  EXPECT_THAT(swatch->body, StartsWith("\x89PNG"));

  const httplib::Result unknown = client.Get("/render%2F..%2Fetc?a=%ZZ");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);

  // HEAD answers as GET, without the body.
  const httplib::Result head = client.Head("/classes");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  const std::size_t classes = Api().Handle({"GET", "/classes", {}, ""}).body.size();
  EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(classes));
  EXPECT_EQ(head->body, "");
}

// A tree of `size` bytes, spaces after its one node.
std::string TreeOfSize(std::size_t size)
{
  const std::string tree = R"({"shader": {"class": "Gray"}, "size": 8})";
  return tree + std::string(size - tree.size(), ' ');
}

TEST_F(PreviewServerTest, TakesABodyOfOneMebibyteAndRefusesALargerOne)
{
  httplib::Client client = Client();
  const httplib::Result atTheLimit = client.Post("/render", TreeOfSize(1 << 20), "application/json");
  ASSERT_TRUE(atTheLimit);
  EXPECT_EQ(atTheLimit->status, 200);
  const httplib::Result over = client.Post("/render", TreeOfSize((1 << 20) + 1), "application/json");
  ASSERT_TRUE(over);
  EXPECT_EQ(over->status, 413);
  EXPECT_EQ(over->body, R"({"error":"the body is over 1048576 bytes","path":""})");
  // A length over the limit is refused whether the body comes or not.
  const std::string answer = Exchange(fPort, "PUT /render HTTP/1.1\r\n" + HostHeader(fPort) +
                                               "Connection: close\r\nContent-Length: 99999999999\r\n\r\n{");
  EXPECT_THAT(answer, StartsWith("HTTP/1.1 413 "));
}

TEST_F(PreviewServerTest, AnswersWhatTheCarrierRefusesAsJson)
{
  for (const std::string& request : {"BREW / HTTP/1.1\r\n" + HostHeader(fPort) + "Connection: close\r\n\r\n",
                                     std::string("GET\r\n\r\n"), std::string("\x16\x03\x01\x02\x05\x01\r\n\r\n")})
  {
    const std::string answer = Exchange(fPort, request);
    EXPECT_THAT(answer, StartsWith("HTTP/1.1 4")) << request;
    EXPECT_THAT(answer, HasSubstr(R"({"error":")")) << request;
  }
}

TEST_F(PreviewServerTest, RefusesPagesOfOtherSitesAndBodiesOtherThanJson)
{
  // A name of another site made to point at loopback (DNS rebinding).
  const std::string rebound =
    Exchange(fPort, "GET /classes HTTP/1.1\r\nHost: evil.example:" + std::to_string(fPort) + "\r\n\r\n");
  EXPECT_THAT(rebound, StartsWith("HTTP/1.1 403 "));
  EXPECT_THAT(ErrorOf(rebound), HasSubstr("names another server than this one"));
  // A page of another site asking through the user's browser.
  const std::string foreign =
    Exchange(fPort, "GET /classes HTTP/1.1\r\n" + HostHeader(fPort) + "Origin: http://evil.example\r\n\r\n");
  EXPECT_THAT(foreign, StartsWith("HTTP/1.1 403 "));
  // A body a browser sends to another site without asking it first.
  const std::string text = Exchange(fPort, PostBytes(fPort, "/render", kGray, "text/plain"));
  EXPECT_THAT(text, StartsWith("HTTP/1.1 415 "));
  EXPECT_EQ(ErrorOf(text), "a request's body is application/json, not 'text/plain'");
  // The server's own page, from its own origin.
  const std::string own = Exchange(fPort, "GET /classes HTTP/1.1\r\n" + HostHeader(fPort) +
                                            "Origin: http://127.0.0.1:" + std::to_string(fPort) +
                                            "\r\nConnection: close\r\n\r\n");
  EXPECT_THAT(own, StartsWith("HTTP/1.1 200 "));
}

TEST(PreviewServerTokenTest, AsksEveryRequestForItsTokenAndKeepsItInACookie)
{
  LoopbackPreview preview(LoopbackPreview::Options{.token = "s3cret"});
  const int port = preview.Port();
  const std::string without = Exchange(port, "GET / HTTP/1.1\r\n" + HostHeader(port) + "\r\n");
  EXPECT_THAT(without, StartsWith("HTTP/1.1 401 "));
  EXPECT_THAT(without, Not(HasSubstr("s3cret")));

  const std::string loaded = Exchange(port, "GET /?token=s3cret HTTP/1.1\r\n" + HostHeader(port) + "\r\n");
  EXPECT_THAT(loaded, StartsWith("HTTP/1.1 200 "));
  const std::string cookie = "fennowick_token_" + std::to_string(port) + "=s3cret";
  EXPECT_THAT(loaded, HasSubstr("\r\nSet-Cookie: " + cookie + "; Path=/; HttpOnly; SameSite=Strict\r\n"));

  httplib::Client client = preview.Client();
  EXPECT_EQ(client.Get("/classes", {{"Cookie", cookie}})->status, 200);
  EXPECT_EQ(client.Post("/render", {{"Authorization", "Bearer s3cret"}}, kGray, "application/json")->status, 200);
  EXPECT_EQ(client.Get("/classes", {{"Authorization", "Bearer s3cre"}})->status, 401);
}

// A head of `lines` header lines of `length` bytes each.
std::string HeadOfLines(int port, int lines, std::size_t length)
{
  std::string head = "GET /classes HTTP/1.1\r\n" + HostHeader(port);
  for (int line = 0; line < lines; ++line)
    head += "X-" + std::to_string(line) + ": " + std::string(length, 'a') + "\r\n";
  return head + "Connection: close\r\n\r\n";
}

TEST_F(PreviewServerTest, RefusesAHeadOverSixteenKilobytesOrAHundredLinesWith431)
{
  // Host, Connection and 98 lines: 100 header lines.
  EXPECT_THAT(Exchange(fPort, HeadOfLines(fPort, 98, 100)), StartsWith("HTTP/1.1 200 "));
  const std::string lines = Exchange(fPort, HeadOfLines(fPort, 99, 1));
  EXPECT_THAT(lines, StartsWith("HTTP/1.1 431 "));
  EXPECT_EQ(ErrorOf(lines), "a request has more than 100 header lines");
  // A thousand lines of 8 KB: refused after the first 16 KiB, the rest read
  // and dropped so that the client reads its answer.
  const std::string large = Exchange(fPort, HeadOfLines(fPort, 1000, 8000));
  EXPECT_THAT(large, StartsWith("HTTP/1.1 431 "));
  EXPECT_EQ(ErrorOf(large), "a request's head is over 16384 bytes");
}

TEST_F(PreviewServerTest, ServesNoRanges)
{
  // Two thousand times the whole document, if ranges were served.
  std::string ranges = "bytes=0-";
  for (int range = 1; range < 2000; ++range)
    ranges += ",0-";
  RawConnection connection(fPort);
  ASSERT_TRUE(connection.Send("GET /classes HTTP/1.1\r\n" + HostHeader(fPort) + "Range: " + ranges + "\r\n\r\n"));
  const std::string answer = connection.Answer();
  const std::string classes = Api().Handle({"GET", "/classes", {}, ""}).body;
  EXPECT_THAT(answer, StartsWith("HTTP/1.1 200 OK\r\n"));
  EXPECT_THAT(answer, HasSubstr("\r\nContent-Length: " + std::to_string(classes.size()) + "\r\n"));
  EXPECT_THAT(answer, EndsWith("\r\n\r\n" + classes));
}

TEST_F(PreviewServerTest, AnswersRequestsSentAtOnceInTheirOrder)
{
  RawConnection connection(fPort);
  const std::string host = HostHeader(fPort);
  ASSERT_TRUE(connection.Send("GET /tree?class=Gray&set=saturate HTTP/1.1\r\n" + host + "\r\n" +
                              "GET /nowhere HTTP/1.1\r\n" + host + "\r\n" +
                              PostBytes(fPort, "/render?size=8", R"({"shader": {"class": "Gray"}})")));
  const std::string tree = connection.Answer();
  EXPECT_THAT(tree, AllOf(StartsWith("HTTP/1.1 200 "), EndsWith(SetTreeText("Gray", "saturate"))));
  EXPECT_THAT(connection.Answer(), StartsWith("HTTP/1.1 404 "));
  EXPECT_THAT(connection.Answer(), AllOf(StartsWith("HTTP/1.1 200 "), HasSubstr("Content-Type: image/png\r\n")));
  EXPECT_TRUE(connection.Closed());
}

// Clients that send their requests a byte a second, each in turn, until stopped.
class SlowClients
{
public:
  SlowClients(int port, int count, std::string request)
  {
    for (int client = 0; client < count; ++client)
      fConnections.push_back(std::make_unique<RawConnection>(port));
    fSending = std::thread([this, request = std::move(request)] {
      for (; !fDone && fSent < request.size(); ++fSent)
      {
        for (const auto& connection : fConnections)
          connection->Send(request.substr(fSent, 1));
        std::unique_lock lock(fMutex);
        fStop.wait_for(lock, std::chrono::seconds(1), [this] { return fDone.load(); });
      }
    });
  }
  SlowClients(const SlowClients&) = delete;
  SlowClients& operator=(const SlowClients&) = delete;
  ~SlowClients()
  {
    {
      const std::lock_guard lock(fMutex);
      fDone = true;
    }
    fStop.notify_one();
    fSending.join();
  }

  // How many bytes each has sent.
  std::size_t Sent() const { return fSent; }

private:
  std::vector<std::unique_ptr<RawConnection>> fConnections;
  std::atomic<std::size_t> fSent = 0;
  std::atomic<bool> fDone = false;
  std::mutex fMutex;
  std::condition_variable fStop;
  std::thread fSending;
};

TEST_F(PreviewServerTest, ThirtyTwoClientsSendingAByteASecondHoldNoOther)
{
  const std::string request = "GET /classes HTTP/1.1\r\n" + HostHeader(fPort) + "\r\n";
  const SlowClients slow(fPort, 32, request);
  deadline::AwaitOrEnd([&slow] { return slow.Sent() >= 2; }, "the slow clients' second byte");
  const httplib::Result normal = Client().Post("/render", kGray, "application/json");
  // Answered while every slow client is still sending its head.
  EXPECT_LT(slow.Sent(), request.size());
  ASSERT_TRUE(normal);
  EXPECT_EQ(normal->status, 200);
}

TEST(PreviewServerLimitTest, ClosesARequestNotWholeWithinItsTime)
{
  ConnectionLimits limits;
  limits.request = std::chrono::milliseconds(500);
  LoopbackPreview preview(LoopbackPreview::Options{.limits = limits});
  RawConnection connection(preview.Port());
  ASSERT_TRUE(connection.Send("GET / HTTP/1.1\r\n" + HostHeader(preview.Port()) + "X-Slow: "));
  // A header that never ends, a byte every tenth of a second.
  std::atomic<bool> answered = false;
  std::thread trickle([&connection, &answered] {
    while (!answered && connection.Send("a"))
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  });
  const std::string answer = connection.Answer();
  answered = true;
  trickle.join();
  EXPECT_THAT(answer, StartsWith("HTTP/1.1 408 "));
  EXPECT_EQ(ErrorOf(answer), "the request did not come whole within 0.5 s");
}

TEST(PreviewServerBudgetTest, ARenderPastItsBudgetAnswers503NamingItAndTheServerGoesOn)
{
  LoopbackPreview preview(LoopbackPreview::Options{.timeBudget = std::chrono::milliseconds(250)});
  httplib::Client client = preview.Client();
  const httplib::Result heavy = client.Post("/render?size=2048", HeavyTree(), "application/json");
  ASSERT_TRUE(heavy);
  EXPECT_EQ(heavy->status, 503);
  EXPECT_EQ(heavy->body, R"({"error":"the render went past its time budget of 0.25 s: ask a smaller picture or a )"
                         R"(lighter tree","path":""})");
  EXPECT_EQ(client.Post("/render", kGray, "application/json")->status, 200);
}

// Occupies the module's thread of `queue` until released.
class HeldQueue
{
public:
  explicit HeldQueue(RenderQueue& queue)
  {
    std::promise<void> started;
    fHeld = std::async(std::launch::async, [&queue, &started, this] {
      return queue.Run("", [&started, this](const ModuleSession&) {
        started.set_value();
        deadline::WaitOrEnd(fGate.get_future(), "the test's release of the held work");
        return PreviewResponse{};
      });
    });
    deadline::WaitOrEnd(started.get_future(), "the held work's start");
  }
  HeldQueue(const HeldQueue&) = delete;
  HeldQueue& operator=(const HeldQueue&) = delete;
  ~HeldQueue()
  {
    Release();
    deadline::GetOrEnd(fHeld, "the held work's end");
  }

  void Release()
  {
    if (!std::exchange(fReleased, true))
      fGate.set_value();
  }

private:
  bool fReleased = false;
  std::promise<void> fGate;
  std::future<PreviewResponse> fHeld;
};

TEST(PreviewServerHangUpTest, AClientThatGoesStopsItsRenderOrLeavesItUnrun)
{
  LoopbackPreview preview(LoopbackPreview::Options{.timeBudget = std::chrono::minutes(10)});
  RenderQueue& queue = preview.Queue();
  HeldQueue held(queue);
  const std::string heavy = PostBytes(preview.Port(), "/render?size=2048", HeavyTree());
  auto running = std::make_unique<RawConnection>(preview.Port());
  ASSERT_TRUE(running->Send(heavy));
  deadline::AwaitOrEnd([&queue] { return queue.WaitingCount() == 1; }, "the first heavy render in line");
  auto waiting = std::make_unique<RawConnection>(preview.Port());
  ASSERT_TRUE(waiting->Send(heavy));
  deadline::AwaitOrEnd([&queue] { return queue.WaitingCount() == 2; }, "the second heavy render in line");
  held.Release();
  deadline::AwaitOrEnd([&queue] { return queue.WaitingCount() == 1; }, "the first heavy render's start");
  running.reset();
  waiting.reset();
  // Minutes of rendering were left: this comes only if both were dropped.
  const httplib::Result light = preview.Client().Post("/render", kGray, "application/json");
  ASSERT_TRUE(light);
  EXPECT_EQ(light->status, 200);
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

// Malformed or refused request number `index`, of a few kinds in turn.
std::string Malformed(int port, int index, std::mt19937& random)
{
  std::uniform_int_distribution<int> byte(0, 255);
  const std::string tree = R"({"shader": {"class": "Spoke", "set": "twelve", "parameters": {"fSpokes": 12}}})";
  switch (index % 12)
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
    return PostBytes(port, "/render", tree.substr(0, random() % tree.size()));
  case 2:
    return PostBytes(port, "/render",
                     R"({"shader": {"class": "Spoke", "parameters": {"fSpokes": 1e400}}, "size": )" +
                       std::string(400, '9') + "}");
  case 3:
    return PostBytes(port, "/render?size=" + std::string(30, '9'), tree);
  case 4:
    return PostBytes(port, "/event", std::string(10'000, '[') + std::string(10'000, ']'));
  case 5:
    return PostBytes(port, "/render", std::string(10'000, '{'));
  case 6:
    return "FROB /" + std::to_string(random()) + " HTTP/1.1\r\n" + HostHeader(port) + "Connection: close\r\n\r\n";
  case 7:
    return "GET /no/such/path/" + std::to_string(random()) + "?x=" + std::string(100, '%') +
           " HTTP/1.1\r\n" + HostHeader(port) + "Connection: close\r\n\r\n";
  case 8:
    return PostBytes(port, "/render", tree, "text/plain");
  case 9:
    return "GET /classes HTTP/1.1\r\nHost: evil.example:" + std::to_string(port) + "\r\nConnection: close\r\n\r\n";
  case 10:
    return HeadOfLines(port, 101, static_cast<std::size_t>(random() % 100));
  default:
    // A thousand lines of 8 KB, now and then.
    return index % 60 == 11 ? HeadOfLines(port, 1000, 8000) : HeadOfLines(port, 3, 6000);
  }
}

// Memory the server may keep after the run, allocator caches included.
constexpr std::size_t kRetainedBytes = 8 << 20;
// AddressSanitizer keeps freed memory in quarantine; LeakSanitizer looks
// for leaks there instead.
#ifdef FENNOWICK_SANITIZED
constexpr bool kMemoryMeasured = false;
#else
constexpr bool kMemoryMeasured = true;
#endif

TEST_F(PreviewServerTest, AThousandMalformedRequestsLeaveItAnsweringWithTheMemoryItHad)
{
  httplib::Client client = Client();
  for (int warm = 0; warm < 20; ++warm)
    ASSERT_EQ(client.Post("/render", kGray, "application/json")->status, 200);
  const std::size_t before = ResidentBytes();

  // A client that sends a byte a second meanwhile, and goes on sending
  // while a normal request is answered.
  const SlowClients slow(fPort, 1, PostBytes(fPort, "/render", std::string(100, ' ')));
  std::mt19937 random(40);
  int answered = 0;
  for (int index = 0; index < 1000; ++index)
    if (Exchange(fPort, Malformed(fPort, index, random)).starts_with("HTTP/1.1 4"))
      ++answered;
  EXPECT_EQ(answered, 1000);
  deadline::AwaitOrEnd([&slow] { return slow.Sent() >= 3; }, "the slow client's third byte");

  const httplib::Result normal = client.Post("/render", kGray, "application/json");
  // Answered while the slow client is still sending.
  EXPECT_LT(slow.Sent(), 100u);
  ASSERT_TRUE(normal);
  EXPECT_EQ(normal->status, 200);
  if (kMemoryMeasured)
  {
    EXPECT_LT(ResidentBytes(), before + kRetainedBytes) << "before: " << before;
  }
}

struct RenderedClass
{
  std::string name;
};

std::vector<RenderedClass> EveryClass()
{
  std::vector<RenderedClass> classes;
  for (const ShaderDescription& shader : ShaderCatalogue())
    classes.push_back({shader.name});
  return classes;
}

class PreviewServerMemoryTest : public PreviewServerTest, public ::testing::WithParamInterface<RenderedClass>
{
protected:
  // Where the memory is not measured, enough to find a leak: a Corners is
  // made afresh there, 48 MiB at a time, in a second or so.
  static constexpr int kRenders = kMemoryMeasured ? 1000 : 10;
  // What fills the allocator's and the host's caches before the memory is measured.
  static constexpr int kWarmRenders = kMemoryMeasured ? 20 : 0;
};

// Curvature's torus names a light the scene lacks, which it reports at
// every pixel to the host's record of reports: a record that kept them
// all would grow with every render.
TEST_P(PreviewServerMemoryTest, AThousandRendersLeaveTheMemoryItHad)
{
  httplib::Client client = Client();
  std::vector<std::string> trees;
  for (const std::string_view set : SetNamesOf(GetParam().name))
    trees.push_back(SetTreeText(GetParam().name, set));
  const auto render = [&client, &trees](int index) {
    const httplib::Result answer =
      client.Post("/render?size=16", trees[static_cast<std::size_t>(index) % trees.size()], "application/json");
    return answer ? answer->status : 0;
  };
  for (int warm = 0; warm < kWarmRenders; ++warm)
    ASSERT_EQ(render(warm), 200);
  const std::size_t before = ResidentBytes();

  int rendered = 0;
  for (int index = 0; index < kRenders; ++index)
    rendered += render(index) == 200 ? 1 : 0;
  EXPECT_EQ(rendered, kRenders);
  if (kMemoryMeasured)
  {
    EXPECT_LT(ResidentBytes(), before + kRetainedBytes) << "before: " << before;
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, PreviewServerMemoryTest, ::testing::ValuesIn(EveryClass()), NamedAfterCase());

} // namespace
