#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// Marks a file that must not outlive the process if a signal ends it, for as
// long as the mark lives: a file not yet whole, or the lock on the output
// folder. Once RemoveUnfinishedFileOnEndingSignals has run, a signal that
// ends the process removes every marked file first, the latest marked first,
// so that an interrupted run leaves no part of a file behind. A few files are
// marked at a time at most: a run's folder lock and the file it writes.
class UnfinishedFile
{
public:
  // Throws std::logic_error when too many files are marked already.
  explicit UnfinishedFile(const std::filesystem::path& path);
  UnfinishedFile(const UnfinishedFile&) = delete;
  UnfinishedFile& operator=(const UnfinishedFile&) = delete;
  ~UnfinishedFile();

private:
  std::string fPath;
  std::size_t fSlot;
};

// From now on SIGINT, SIGTERM, SIGHUP and SIGQUIT, unless the process was
// started ignoring them, remove the marked files, then end the process as
// the signal ends it by default, with its usual status.
void RemoveUnfinishedFileOnEndingSignals();
