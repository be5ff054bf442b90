#pragma once

#include <filesystem>
#include <set>
#include <string>

// A file is written beside where it goes, under a partial name, and renamed
// there once whole, so that nobody sees half a file. The partial name is the
// writing process's own, "<name>.<process id>.part": runs that write the same
// file at once never share one.
std::filesystem::path PartialPathOf(const std::filesystem::path& path);

// Removes from `folder` the partial files of `names` whose writer has ended
// (a killed run cannot remove its own), and those of the older form
// "<name>.part", whose writer is unknown; answers how many. A running
// process's partial files, and files of other names, stay.
int RemoveAbandonedPartialFiles(const std::filesystem::path& folder, const std::set<std::string>& names);
