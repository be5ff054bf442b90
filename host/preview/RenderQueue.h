#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "host/preview/PreviewResponse.h"
#include "host/swatch/ModuleSession.h"

// The loaded module and the one thread that works with it: the module takes
// no locks, so every piece of work that reaches it (creating shaders,
// rendering, sending editor events) runs here, one at a time, in the order
// asked. The threads that ask wait for their answer. A piece of work asked
// for a slot replaces the one of that slot still waiting, if any, taking its
// place in the line: the replaced one answers 409 at once, so that a client
// that keeps asking (the page during a drag) gets its latest picture and no
// stale one in between.
//
// No client's work holds the thread for long: each has a time budget, and
// work that asks Checkpoint between its steps (a render, between rows; the
// session, before each shader it makes) stops there once past it, once its
// client has gone, or once the queue stops, answering 503. The server's own
// work (listing the classes at its start) has no budget.
class RenderQueue
{
public:
  using Work = std::function<PreviewResponse(const ModuleSession&)>;
  // Whether the client that waits for a piece of work has gone; none for
  // the server's own work.
  using ClientGone = std::function<bool()>;

  // The memory a request's shaders are given: a quarter of the renderer's,
  // since the server may run beside the user's other programs for hours.
  static constexpr std::size_t kShaderMemory = std::size_t{1} << 30;
  // The time a client's piece of work may take.
  static constexpr std::chrono::milliseconds kTimeBudget{10'000};

  // Loads the module, its shaders given `shaderMemory` bytes at most.
  // Throws std::runtime_error when it does not load.
  explicit RenderQueue(const std::filesystem::path& module, std::size_t shaderMemory = kShaderMemory,
                       std::chrono::milliseconds timeBudget = kTimeBudget);
  RenderQueue(const RenderQueue&) = delete;
  RenderQueue& operator=(const RenderQueue&) = delete;
  // Stops, waits for the running work to end, then unloads the module.
  ~RenderQueue();

  // Runs `work` on the module's thread and answers what it answers; 409 when
  // replaced first, 503 when it is abandoned or the queue stops first, 400
  // with its message when it asks the shaders more memory than they are
  // given (the request's to change), 500 with its message when it throws
  // otherwise. An empty slot is no slot: such work is never replaced. Work
  // whose client is gone when its turn comes is not run.
  PreviewResponse Run(std::string_view slot, Work work, ClientGone clientGone = {});

  // Asked by the running work, on the module's thread, between its steps:
  // throws WorkAbandoned, saying why, when it is to stop.
  void Checkpoint() const;

  // How many wait to start.
  std::size_t WaitingCount();

  // Answers the waiting and the running work 503 and makes the running
  // work stop at its next checkpoint; the queue takes no more. Does not
  // wait. Idempotent.
  void Stop();

private:
  struct Waiting
  {
    std::string slot;
    Work work;
    ClientGone clientGone;
    std::promise<PreviewResponse> answer;
  };

  void WorkOff();
  PreviewResponse Answer(Waiting& next);

  // Declared first: it goes after the thread that uses it.
  ModuleSession fSession;
  const std::chrono::milliseconds fTimeBudget;
  std::mutex fMutex;
  std::condition_variable fWaitingChanged;
  std::list<Waiting> fWaiting;
  // The running work's answer, until it is given.
  std::optional<std::promise<PreviewResponse>> fRunning;
  std::atomic<bool> fStopping = false;
  // The running work's start and client, which only the module's thread
  // reads and writes.
  std::chrono::steady_clock::time_point fRunningSince;
  ClientGone fRunningClientGone;
  std::thread fWorker;
};
