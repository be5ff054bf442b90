/*
 * Runs every piece of work on one worker thread, in the order asked. Run queues a Waiting entry
 * under the mutex, replacing a waiting one of the same slot, then blocks on its future. WorkOff
 * pops the entries, keeps each one's promise in fRunning and calls Answer, which times and guards
 * the work through Checkpoint. Stop and the worker both answer through fRunning under the mutex,
 * so each promise is set once.
 */
#include "host/preview/RenderQueue.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "host/preview/DurationText.h"
#include "host/preview/WorkAbandoned.h"
#include "host/swatch/ShaderMemoryExhausted.h"

namespace {

constexpr const char* kStoppingMessage = "the server is stopping";

} // namespace

RenderQueue::RenderQueue(const std::filesystem::path& module, std::size_t shaderMemory,
                         std::chrono::milliseconds timeBudget)
  : fSession(module, shaderMemory), fTimeBudget(timeBudget), fWorker([this] { WorkOff(); })
{
  // A tree of many large shaders takes seconds to make: it stops as a render does.
  fSession.CheckBeforeEachShader([this] { Checkpoint(); });
}

RenderQueue::~RenderQueue()
{
  // Stop wakes the worker so it returns. Joining here, before fSession is destroyed, keeps the
  // module loaded while work runs.
  Stop();
  fWorker.join();
}

PreviewResponse RenderQueue::Run(std::string_view slot, Work work, ClientGone clientGone)
{
  std::future<PreviewResponse> answer;
  {
    const std::lock_guard lock(fMutex);
    if (fStopping)
      return PreviewResponse::Error(kStopping, kStoppingMessage);
    Waiting waiting{std::string(slot), std::move(work), std::move(clientGone), {}};
    answer = waiting.answer.get_future();
    // Only work with a nonempty slot replaces another. The waiting entry of that slot answers 409
    // at once, and the new work takes its place in line.
    const auto replaced = slot.empty() ? fWaiting.end()
                                       : std::ranges::find(fWaiting, slot, &Waiting::slot);
    if (replaced == fWaiting.end())
      fWaiting.push_back(std::move(waiting));
    else
    {
      replaced->answer.set_value(
        PreviewResponse::Error(kReplaced, "replaced by a newer request of slot '" + std::string(slot) + "'"));
      *replaced = std::move(waiting);
    }
  }
  fWaitingChanged.notify_one();
  return answer.get();
}

void RenderQueue::Checkpoint() const
{
  // Runs before the work and before each shader is made. Its throws abandon the work, and Answer
  // turns them into a 503.
  if (fStopping)
    throw WorkAbandoned(kStoppingMessage);
  // The server's own work has no client, and no budget.
  if (!fRunningClientGone)
    return;
  if (fRunningClientGone())
    throw WorkAbandoned("the client has gone");
  // The budget runs from the moment Answer began this work, so time spent waiting in line does not
  // count against it.
  if (std::chrono::steady_clock::now() - fRunningSince > fTimeBudget)
    throw WorkAbandoned("the render went past its time budget of " + DurationText(fTimeBudget) +
                        ": ask a smaller picture or a lighter tree");
}

std::size_t RenderQueue::WaitingCount()
{
  const std::lock_guard lock(fMutex);
  return fWaiting.size();
}

void RenderQueue::Stop()
{
  {
    const std::lock_guard lock(fMutex);
    fStopping = true;
    for (Waiting& waiting : fWaiting)
      waiting.answer.set_value(PreviewResponse::Error(kStopping, kStoppingMessage));
    fWaiting.clear();
    // Its client is answered now; the work ends at its next checkpoint.
    if (fRunning)
      fRunning->set_value(PreviewResponse::Error(kStopping, kStoppingMessage));
    fRunning.reset();
  }
  fWaitingChanged.notify_one();
}

void RenderQueue::WorkOff()
{
  for (;;)
  {
    Waiting next;
    {
      std::unique_lock lock(fMutex);
      fWaitingChanged.wait(lock, [this] { return fStopping || !fWaiting.empty(); });
      // The worker leaves even if entries are still queued, since Stop has already answered and
      // cleared them.
      if (fStopping)
        return;
      next = std::move(fWaiting.front());
      fWaiting.pop_front();
      fRunning = std::move(next.answer);
    }
    const PreviewResponse response = Answer(next);
    fRunningClientGone = nullptr;
    const std::lock_guard lock(fMutex);
    // This is empty when Stop answered the work meanwhile; the result is then dropped rather than
    // set twice.
    if (fRunning)
      fRunning->set_value(response);
    fRunning.reset();
  }
}

PreviewResponse RenderQueue::Answer(Waiting& next)
{
  fRunningSince = std::chrono::steady_clock::now();
  fRunningClientGone = std::move(next.clientGone);
  try
  {
    Checkpoint();
    return next.work(fSession);
  }
  catch (const WorkAbandoned& abandoned)
  {
    return PreviewResponse::Error(kStopping, abandoned.what());
  }
  catch (const ShaderMemoryExhausted& tooMany)
  {
    return PreviewResponse::Error(kBadRequest, tooMany.what());
  }
  catch (const std::exception& failure)
  {
    return PreviewResponse::Error(kRenderFailed, failure.what());
  }
}
