#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "host/preview/PreviewResponse.h"
#include "host/swatch/ModuleSession.h"

// The loaded module and the one thread that works with it: the module takes
// no locks, so every piece of work that reaches it (creating shaders,
// rendering, sending editor events) runs here, one at a time, in the order
// asked. A render shares its rows out among threads of its own, each with
// shaders of its own, made and let go one at a time (TreeSwatches). The threads that ask wait for their answer. A piece of work asked
// for a slot replaces the one of that slot still waiting, if any, taking its
// place in the line: the replaced one answers 409 at once, so that a client
// that keeps asking (the page during a drag) gets its latest picture and no
// stale one in between.
class RenderQueue
{
public:
  using Work = std::function<PreviewResponse(const ModuleSession&)>;

  // Loads the module, its shaders given `shaderMemory` bytes at most.
  // Throws std::runtime_error when it does not load.
  explicit RenderQueue(const std::filesystem::path& module,
                       std::size_t shaderMemory = ModuleSession::kShaderMemory);
  RenderQueue(const RenderQueue&) = delete;
  RenderQueue& operator=(const RenderQueue&) = delete;
  // Stops, then unloads the module.
  ~RenderQueue();

  // Runs `work` on the module's thread and answers what it answers; 409 when
  // replaced first, 503 when the queue stops first, 400 with its message
  // when it asks the shaders more memory than they are given (the request's
  // to change), 500 with its message when it throws otherwise. An empty
  // slot is no slot: such work is never replaced.
  PreviewResponse Run(std::string_view slot, Work work);

  // How many wait to start.
  std::size_t WaitingCount();

  // Lets the work that runs finish and answers the waiting ones 503; the
  // queue takes no more. Idempotent.
  void Stop();

private:
  struct Waiting
  {
    std::string slot;
    Work work;
    std::promise<PreviewResponse> answer;
  };

  void WorkOff();

  // Declared first: it goes after the thread that uses it.
  ModuleSession fSession;
  std::mutex fMutex;
  std::condition_variable fWaitingChanged;
  std::list<Waiting> fWaiting;
  bool fStopping = false;
  std::thread fWorker;
};
