#include "host/swatch/UnfinishedFile.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace {

// The marked file's path, read by the signal handler: a lock-free atomic
// is safe to read there, where a lock or an allocation is not.
std::atomic<const char*> gUnfinishedPath{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Calls only what is safe in a signal handler. The signal's disposition is
// back at its default (SA_RESETHAND) and the signal is held while the
// handler runs, so the one raised here ends the process as it returns.
void RemoveUnfinishedFileAndEnd(int signal)
{
  if (const char* path = gUnfinishedPath.load())
    ::unlink(path);
  ::raise(signal);
}

} // namespace

UnfinishedFile::UnfinishedFile(const std::filesystem::path& path)
    : fPath(path.string()), fHidden(gUnfinishedPath.exchange(fPath.c_str()))
{
}

UnfinishedFile::~UnfinishedFile()
{
  gUnfinishedPath.store(fHidden);
}

void RemoveUnfinishedFileOnEndingSignals()
{
  struct sigaction action = {};
  action.sa_handler = RemoveUnfinishedFileAndEnd;
  // SA_RESETHAND is the top bit of the flags, which are an int.
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  // One handler at a time: a second signal waits for the first to end the process.
  ::sigemptyset(&action.sa_mask);
  for (const int signal : kEndingSignals)
    ::sigaddset(&action.sa_mask, signal);
  for (const int signal : kEndingSignals)
  {
    struct sigaction was = {};
    ::sigaction(signal, nullptr, &was);
    // A process started ignoring a signal, in the background for example, keeps ignoring it.
    if (was.sa_handler != SIG_IGN)
      ::sigaction(signal, &action, nullptr);
  }
}
