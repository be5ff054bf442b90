#include "host/preview/RenderQueue.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "host/rendering/ShaderMemoryExhausted.h"

RenderQueue::RenderQueue(const std::filesystem::path& module, std::size_t shaderMemory)
  : fSession(module, shaderMemory), fWorker([this] { WorkOff(); })
{
}

RenderQueue::~RenderQueue()
{
  Stop();
}

PreviewResponse RenderQueue::Run(std::string_view slot, Work work)
{
  std::future<PreviewResponse> answer;
  {
    const std::lock_guard lock(fMutex);
    if (fStopping)
      return PreviewResponse::Error(kStopping, "the server is stopping");
    Waiting waiting{std::string(slot), std::move(work), {}};
    answer = waiting.answer.get_future();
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
      waiting.answer.set_value(PreviewResponse::Error(kStopping, "the server is stopping"));
    fWaiting.clear();
  }
  fWaitingChanged.notify_one();
  if (fWorker.joinable())
    fWorker.join();
}

void RenderQueue::WorkOff()
{
  for (;;)
  {
    Waiting next;
    {
      std::unique_lock lock(fMutex);
      fWaitingChanged.wait(lock, [this] { return fStopping || !fWaiting.empty(); });
      if (fStopping)
        return;
      next = std::move(fWaiting.front());
      fWaiting.pop_front();
    }
    try
    {
      next.answer.set_value(next.work(fSession));
    }
    catch (const ShaderMemoryExhausted& tooMany)
    {
      next.answer.set_value(PreviewResponse::Error(kBadRequest, tooMany.what()));
    }
    catch (const std::exception& failure)
    {
      next.answer.set_value(PreviewResponse::Error(kRenderFailed, failure.what()));
    }
  }
}
