#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "host/commands/UnfinishedFile.h"

// The file in an output folder whose lock a run holds while it writes there.
inline constexpr const char* kOutputFolderLockName = ".fennowick-render.lock";

// An exclusive lock on an output folder (flock on its lock file), held for
// as long as this lives: while a run holds it no other run writes into the
// folder, so whatever partial file is there was left by a run that ended
// while writing, and removing the swatches this run does not render touches
// no running render's files. A lock held from another process or PID
// namespace is waited for; runs into different folders do not wait for each
// other. The lock file goes when the lock is let go, and if a signal ends
// the run; a kill leaves it, which is harmless: the next run locks it again.
class OutputFolderLock
{
public:
  // Waits until no other run holds `folder`'s lock, saying so once on `err`
  // when it has to. Throws std::runtime_error, naming the folder, when no
  // lock file can be made there.
  OutputFolderLock(const std::filesystem::path& folder, std::ostream& err);
  OutputFolderLock(const OutputFolderLock&) = delete;
  OutputFolderLock& operator=(const OutputFolderLock&) = delete;
  ~OutputFolderLock();

private:
  std::filesystem::path fPath;
  int fDescriptor = -1;
  std::optional<UnfinishedFile> fRemovedOnSignal;
};
