#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "host/rendering/Picture.h"

// A file is written beside where it goes, under a partial name,
// "<name>.part", and renamed there once whole, so that nobody sees half a
// file. Only the run that holds the output folder's lock writes there (see
// OutputFolderLock), so no two writers ever share a partial name.
std::filesystem::path PartialPathOf(const std::filesystem::path& path);

// Writes `picture` as an 8-bit RGB PNG at `path`. The picture goes to its
// partial file beside `path` first and is renamed over it only once whole,
// so an interrupted or failed write leaves no half-written file: the partial
// file is marked unfinished while it is written. Throws std::runtime_error,
// naming the file that failed and the system's reason (a full disk, say),
// when the file cannot be written.
void WritePng(const Picture& picture, const std::filesystem::path& path);

// What RemovePartialFiles did.
struct PartialFilesRemoved
{
  int count = 0;
  // Why the folder could not be listed, when it could not; nothing was removed then.
  std::error_code unlisted;
};

// Removes from `folder` every partial file of `names`: of this form, and of
// the older "<name>.<process id>.part". The caller holds the folder's lock, so
// each is a file a run left when it ended while writing (a kill or a crash).
// Files of other names stay. Throws std::runtime_error when one that is there
// cannot be removed.
PartialFilesRemoved RemovePartialFiles(const std::filesystem::path& folder, const std::set<std::string>& names);
