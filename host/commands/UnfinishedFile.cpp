#include "host/commands/UnfinishedFile.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <stdexcept>

#include "host/commands/EndingSignals.h"

namespace {

// The marked files' paths, read by the signal handler: a lock-free atomic
// is safe to read there, where a lock or an allocation is not. A mark takes
// the first free slot, so a later one lies further on.
std::array<std::atomic<const char*>, 4> gUnfinishedPaths{};
static_assert(std::atomic<const char*>::is_always_lock_free);

// Calls only what is safe in a signal handler. The signal's disposition is
// back at its default (SA_RESETHAND) and the signal is held while the
// handler runs, so the one raised here ends the process as it returns.
void RemoveUnfinishedFilesAndEnd(int signal)
{
  for (auto slot = gUnfinishedPaths.rbegin(); slot != gUnfinishedPaths.rend(); ++slot)
    if (const char* path = slot->load())
      ::unlink(path);
  ::raise(signal);
}

std::size_t Mark(const char* path)
{
  for (std::size_t slot = 0; slot < gUnfinishedPaths.size(); ++slot)
  {
    const char* none = nullptr;
    if (gUnfinishedPaths.at(slot).compare_exchange_strong(none, path))
      return slot;
  }
  throw std::logic_error(std::string("too many files marked unfinished at once to mark ") + path);
}

} // namespace

UnfinishedFile::UnfinishedFile(const std::filesystem::path& path) : fPath(path.string()), fSlot(Mark(fPath.c_str()))
{
}

UnfinishedFile::~UnfinishedFile()
{
  gUnfinishedPaths.at(fSlot).store(nullptr);
}

void RemoveUnfinishedFileOnEndingSignals()
{
  struct sigaction action = {};
  action.sa_handler = RemoveUnfinishedFilesAndEnd;
  // SA_RESETHAND is the top bit of the flags, which are an int.
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  // One handler at a time: a second signal waits for the first to end the process.
  ::sigemptyset(&action.sa_mask);
  for (const int signal : kEndingSignals)
    ::sigaddset(&action.sa_mask, signal);
  for (const int signal : kEndingSignals)
    if (!StartedIgnoring(signal))
      ::sigaction(signal, &action, nullptr);
}
