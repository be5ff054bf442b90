/*
 * Keeps one terminate handler per thread: SetTerminate swaps it in, CurrentTerminate reads it, and
 * Terminate runs it before aborting.
 */
#include "platform/runtime/TerminateHandler.h"

#include <cstdlib>
#include <utility>

namespace runtime {
namespace {
// Each thread starts with none and never sees another thread's handler.
thread_local TerminateFunction tThreadTerminate = nullptr;
} // namespace

TerminateFunction SetTerminate(TerminateFunction handler)
{
  return std::exchange(tThreadTerminate, handler);
}

TerminateFunction CurrentTerminate()
{
  return tThreadTerminate;
}

void Terminate()
{
  if (tThreadTerminate != nullptr)
    tThreadTerminate();
  // Reached when no handler is set or it returns.
  std::abort();
}

} // namespace runtime
