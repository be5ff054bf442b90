#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads that run jobs in the order posted: the preview's handlers,
// which may wait for the module, run here, so that the thread that serves
// every connection never waits for them.
class HandlerThreads
{
public:
  explicit HandlerThreads(int count);
  HandlerThreads(const HandlerThreads&) = delete;
  HandlerThreads& operator=(const HandlerThreads&) = delete;
  // Runs the jobs already posted, then ends the threads.
  ~HandlerThreads();

  void Post(std::function<void()> job);

private:
  void RunJobs();

  std::mutex fMutex;
  std::condition_variable fPosted;
  std::deque<std::function<void()>> fJobs;
  bool fEnding = false;
  std::vector<std::thread> fThreads;
};
