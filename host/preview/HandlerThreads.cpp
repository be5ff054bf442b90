/*
 * A fixed pool of threads sharing one deque of jobs under a mutex: Post appends and wakes one
 * thread, RunJobs pops and runs each job outside the lock, and the destructor sets fEnding, wakes
 * every thread and joins them, each thread returning only once fEnding is set and the deque is
 * empty.
 */
#include "host/preview/HandlerThreads.h"

#include <utility>

HandlerThreads::HandlerThreads(int count)
{
  fThreads.reserve(static_cast<std::size_t>(count));
  for (int thread = 0; thread < count; ++thread)
    fThreads.emplace_back([this] { RunJobs(); });
}

HandlerThreads::~HandlerThreads()
{
  {
    const std::lock_guard lock(fMutex);
    fEnding = true;
  }
  fPosted.notify_all();
  for (std::thread& thread : fThreads)
    thread.join();
}

void HandlerThreads::Post(std::function<void()> job)
{
  {
    const std::lock_guard lock(fMutex);
    fJobs.push_back(std::move(job));
  }
  fPosted.notify_one();
}

void HandlerThreads::RunJobs()
{
  for (;;)
  {
    std::function<void()> job;
    {
      std::unique_lock lock(fMutex);
      fPosted.wait(lock, [this] { return fEnding || !fJobs.empty(); });
      if (fJobs.empty())
        return;
      job = std::move(fJobs.front());
      fJobs.pop_front();
    }
    job();
  }
}
