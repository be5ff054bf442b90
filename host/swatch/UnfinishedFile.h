#pragma once

#include <filesystem>
#include <string>

// Marks a file as being written, for as long as it lives: until then the
// file is not whole. Once RemoveUnfinishedFileOnEndingSignals has run, a
// signal that ends the process removes the marked file first, so that an
// interrupted run leaves no part of a file behind. One file is marked at a
// time; a mark made while another lives hides it until it goes.
class UnfinishedFile
{
public:
  explicit UnfinishedFile(const std::filesystem::path& path);
  UnfinishedFile(const UnfinishedFile&) = delete;
  UnfinishedFile& operator=(const UnfinishedFile&) = delete;
  ~UnfinishedFile();

private:
  std::string fPath;
  const char* fHidden;
};

// From now on SIGINT, SIGTERM, SIGHUP and SIGQUIT, unless the process was
// started ignoring them, remove the unfinished file if one is marked, then
// end the process as the signal ends it by default, with its usual status.
void RemoveUnfinishedFileOnEndingSignals();
