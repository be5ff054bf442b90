#pragma once

// Waits a test makes on another thread or process, each with a deadline, so
// that a fault which would hang the suite fails it instead, with a message.
// The deadline only catches a hang: it is far beyond what any wait takes on
// a loaded machine under the sanitizers, and short of ctest's minute.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <iostream>
#include <string>
#include <thread>

namespace deadline {

inline constexpr std::chrono::seconds kHungAfter{30};

// Ends the test program with `what` it waited for: a thread that never
// returns cannot be joined, and a std::async future's destructor would wait
// for it for ever.
[[noreturn]] inline void EndHungTest(const std::string& what)
{
  std::cerr << "\nHung: " << what << " did not come within " << kHungAfter.count()
            << " s; ending the test program." << std::endl;
  std::_Exit(EXIT_FAILURE);
}

// Whether `ready` comes true within the deadline, asked every millisecond.
inline bool Within(const std::function<bool()>& ready)
{
  const auto end = std::chrono::steady_clock::now() + kHungAfter;
  while (!ready())
  {
    if (std::chrono::steady_clock::now() >= end)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Waits until `ready` comes true; past the deadline ends the test program.
inline void AwaitOrEnd(const std::function<bool()>& ready, const std::string& what)
{
  if (!Within(ready))
    EndHungTest(what);
}

// The future's value; past the deadline ends the test program.
template <class Result>
Result GetOrEnd(std::future<Result>& future, const std::string& what)
{
  if (future.wait_for(kHungAfter) != std::future_status::ready)
    EndHungTest(what);
  return future.get();
}

// The same for a future that waits for something to happen.
inline void WaitOrEnd(const std::future<void>& future, const std::string& what)
{
  if (future.wait_for(kHungAfter) != std::future_status::ready)
    EndHungTest(what);
}

} // namespace deadline
