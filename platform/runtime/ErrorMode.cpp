/*
 * Holds the process error mode, 0 at start; each set answers the mode it replaces.
 */
#include "platform/runtime/ErrorMode.h"

#include <utility>

namespace runtime {
namespace {
uint32 gProcessErrorMode = 0;
} // namespace

uint32 SetErrorMode(uint32 mode)
{
  return std::exchange(gProcessErrorMode, mode);
}

uint32 GetErrorMode()
{
  return gProcessErrorMode;
}

} // namespace runtime
