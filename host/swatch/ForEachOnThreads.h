#pragma once

#if defined(__SANITIZE_THREAD__)
#include <exception>
#include <mutex>
#include <thread>
#include <vector>
#else
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#endif

// Calls body(0) to body(count - 1), each as a task of its own on the threads
// oneTBB keeps, and returns once every call has.
//
// ThreadSanitizer does not see into Debian's oneTBB library, which is not
// built for it, and takes the way its threads hand tasks over for races. In
// its build each call runs on a thread of its own instead, all at once, which
// it sees start and end: what the calls share is checked, and nothing is
// left out of its reports. The first call that throws throws here, as with
// oneTBB.
template <class Body>
void ForEachOnThreads(int count, const Body& body)
{
#if defined(__SANITIZE_THREAD__)
  std::mutex mutex;
  std::exception_ptr failure;
  {
    std::vector<std::jthread> threads;
    for (int index = 0; index < count; ++index)
      threads.emplace_back([&, index] {
        try
        {
          body(index);
        }
        catch (...)
        {
          const std::scoped_lock lock(mutex);
          if (!failure)
            failure = std::current_exception();
        }
      });
  }
  if (failure)
    std::rethrow_exception(failure);
#else
  tbb::parallel_for(0, count, body, tbb::simple_partitioner());
#endif
}
