// The module's one thread: work in the order asked, a newer request of a
// slot replacing the one still waiting, failures, stopping and clients that
// go answered.
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/LoadedModule.h"
#include "host/preview/PreviewApi.h"
#include "host/preview/RenderQueue.h"
#include "tests/Deadline.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class RenderQueueTest : public ::testing::Test
{
protected:
  // Occupies the module's thread until Release.
  void Hold()
  {
    std::promise<void> started;
    fHeld = std::async(std::launch::async, [this, &started] {
      return fQueue.Run("", [this, &started](const ModuleSession&) {
        started.set_value();
        deadline::WaitOrEnd(fGate.get_future(), "the test's release of the held work");
        return PreviewResponse{200, "text/plain", "held"};
      });
    });
    deadline::WaitOrEnd(started.get_future(), "the held work's start");
  }
  void Release() { fGate.set_value(); }

  // Runs work of `slot` from another thread that records `body` when it
  // runs, once it waits in line, or has replaced `replaced`.
  std::future<PreviewResponse> Ask(const std::string& slot, const std::string& body,
                                   const std::future<PreviewResponse>* replaced = nullptr)
  {
    const std::size_t waiting = fQueue.WaitingCount();
    std::future<PreviewResponse> answer = std::async(std::launch::async, [this, slot, body] {
      return fQueue.Run(slot, [this, body](const ModuleSession&) {
        const std::lock_guard lock(fMutex);
        fRan.push_back(body);
        return PreviewResponse{200, "text/plain", body};
      });
    });
    if (replaced != nullptr)
      deadline::AwaitOrEnd([replaced] { return replaced->wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                           "the answer of the request '" + body + "' replaced");
    else
      deadline::AwaitOrEnd([this, waiting] { return fQueue.WaitingCount() != waiting; },
                           "the request '" + body + "' in the queue");
    return answer;
  }

  RenderQueue fQueue{LoadedModule::BuiltModulePath()};
  std::promise<void> fGate;
  std::future<PreviewResponse> fHeld;
  std::mutex fMutex;
  std::vector<std::string> fRan;
};

TEST_F(RenderQueueTest, ANewerRequestOfASlotReplacesTheWaitingOneInItsPlace)
{
  Hold();
  std::future<PreviewResponse> firstDrag = Ask("drag", "first drag");
  std::future<PreviewResponse> other = Ask("", "other");
  std::future<PreviewResponse> otherSlot = Ask("swatch", "other slot");
  std::future<PreviewResponse> secondDrag = Ask("drag", "second drag", &firstDrag);
  // The replaced one answers at once, before the module is free.
  const PreviewResponse replaced = deadline::GetOrEnd(firstDrag, "the answer to firstDrag");
  EXPECT_EQ(replaced.status, 409);
  EXPECT_THAT(replaced.body, HasSubstr("replaced by a newer request of slot 'drag'"));
  EXPECT_EQ(fQueue.WaitingCount(), 3u);

  Release();
  EXPECT_EQ(deadline::GetOrEnd(fHeld, "the answer to fHeld").body, "held");
  EXPECT_EQ(deadline::GetOrEnd(secondDrag, "the answer to secondDrag").body, "second drag");
  EXPECT_EQ(deadline::GetOrEnd(other, "the answer to other").body, "other");
  EXPECT_EQ(deadline::GetOrEnd(otherSlot, "the answer to otherSlot").body, "other slot");
  EXPECT_THAT(fRan, ElementsAre("second drag", "other", "other slot"));
}

TEST_F(RenderQueueTest, WorkThatThrowsAnswers500WithItsMessage)
{
  const PreviewResponse answer =
    fQueue.Run("", [](const ModuleSession&) -> PreviewResponse { throw std::runtime_error("the module refused"); });
  EXPECT_EQ(answer.status, 500);
  EXPECT_EQ(answer.body, R"({"error":"the module refused","path":""})");
  // The thread goes on working.
  EXPECT_EQ(fQueue.Run("", [](const ModuleSession&) { return PreviewResponse{200, "", "next"}; }).body, "next");
}

TEST_F(RenderQueueTest, StoppingAnswersTheRunningAndTheWaiting503AtOnceAndTakesNoMore)
{
  Hold();
  std::future<PreviewResponse> waiting = Ask("", "waiting");
  fQueue.Stop();
  EXPECT_EQ(deadline::GetOrEnd(waiting, "the answer to waiting").status, 503);
  // Before the held work is let go: its client need not wait for it.
  const PreviewResponse held = deadline::GetOrEnd(fHeld, "the answer to fHeld");
  EXPECT_EQ(held.status, 503);
  EXPECT_EQ(held.body, R"({"error":"the server is stopping","path":""})");
  Release();
  EXPECT_TRUE(fRan.empty());
  EXPECT_EQ(fQueue.Run("", [](const ModuleSession&) { return PreviewResponse{}; }).status, 503);
}

TEST_F(RenderQueueTest, RunningWorkStopsAtItsCheckpointOnceItsClientHasGone)
{
  std::atomic<bool> gone = false;
  std::atomic<int> checkpoints = 0;
  const PreviewResponse answer = fQueue.Run(
    "",
    [this, &gone, &checkpoints](const ModuleSession&) -> PreviewResponse {
      for (;;)
      {
        fQueue.Checkpoint();
        if (++checkpoints == 3)
          gone = true;
      }
    },
    [&gone] { return gone.load(); });
  EXPECT_EQ(checkpoints, 3);
  EXPECT_EQ(answer.status, 503);
  EXPECT_EQ(answer.body, R"({"error":"the client has gone","path":""})");
}

// Six Corners (48 MiB each) under a Super_mixer, past 200 MiB.
std::string SixCorners()
{
  std::string corners;
  for (int slot = 0; slot < 6; ++slot)
    corners += std::string(slot == 0 ? "" : ", ") + R"({"class": "Corners"})";
  return R"({"shader": {"class": "Super_mixer", "parameters": {"fShaders": [)" + corners + "]}}}";
}

TEST(RenderQueueMemoryTest, ATreeOfMoreShaderMemoryThanGivenAnswers400)
{
  RenderQueue queue(LoadedModule::BuiltModulePath(), std::size_t{200} << 20);
  const PreviewApi api(queue);
  const PreviewResponse answer = api.Handle({"POST", "/render", {{"size", "8"}}, SixCorners()});
  EXPECT_EQ(answer.status, 400);
  EXPECT_THAT(answer.body, HasSubstr("the host's 200 MiB of memory for shaders do not hold Corners"));
  // What it made is let go: a tree that fits renders after.
  EXPECT_EQ(api.Handle({"POST", "/render", {{"size", "8"}}, R"({"shader": {"class": "Corners"}})"}).status, 200);
}

// Asked when the work starts and before each shader is made: the client
// gone before the first Corners, the tree is not made on to the one that
// would not fit.
TEST(RenderQueueMemoryTest, MakingATreeStopsBeforeTheNextShaderOnceItsClientHasGone)
{
  RenderQueue queue(LoadedModule::BuiltModulePath(), std::size_t{200} << 20);
  const PreviewApi api(queue);
  int asked = 0;
  PreviewRequest request{"POST", "/render", {{"size", "8"}}, SixCorners()};
  request.clientGone = [&asked] { return ++asked == 3; };
  const PreviewResponse answer = api.Handle(request);
  EXPECT_EQ(answer.status, 503);
  EXPECT_EQ(answer.body, R"({"error":"the client has gone","path":""})");
  EXPECT_EQ(asked, 3);
}

} // namespace
