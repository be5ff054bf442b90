/*
 * Writes PNGs under a partial name and clears the partial files that ended runs left behind.
 * WritePng gets the partial path from PartialPathOf and marks it with UnfinishedFile, so an ending
 * signal unlinks it. It then writes there and renames it over the destination; on any failure it
 * removes the partial file and rethrows. RemovePartialFiles lists a folder, maps each entry back
 * through NameOfPartial to the name it is a partial of, and removes those whose name is in the
 * given set.
 */
#include "host/commands/PartialFile.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "host/commands/UnfinishedFile.h"
#include "host/rendering/PngFile.h"

namespace {

constexpr std::string_view kPartialEnding = ".part";

// The name of the file `partial` is a partial file of, or an empty name for
// a name that is no partial file's. The older form put the writer's process
// id before the ending.
std::string_view NameOfPartial(std::string_view partial)
{
  // "a.png.123.part" loses ".part", then the all-digit "123" and its dot, giving "a.png". For
  // "a.png.part", "png" is not all digits, so "a.png" stays. A bare ".part" gives an empty name,
  // which the caller skips.
  if (!partial.ends_with(kPartialEnding))
    return {};
  partial.remove_suffix(kPartialEnding.size());
  const std::size_t dot = partial.rfind('.');
  const std::string_view digits = dot == std::string_view::npos ? std::string_view() : partial.substr(dot + 1);
  if (!digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
    partial.remove_suffix(digits.size() + 1);
  return partial;
}

} // namespace

std::filesystem::path PartialPathOf(const std::filesystem::path& path)
{
  // += appends to the whole name rather than replacing an extension, so "x.png" becomes
  // "x.png.part".
  std::filesystem::path partial = path;
  partial += kPartialEnding;
  return partial;
}

void WritePng(const Picture& picture, const std::filesystem::path& path)
{
  const std::filesystem::path partial = PartialPathOf(path);
  // The mark lives until return, past the rename; after the rename nothing is at the partial path,
  // so a late signal's unlink removes nothing.
  const UnfinishedFile unfinished(partial);
  try
  {
    WritePngFile(picture, partial);
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error)
      throw std::runtime_error("cannot move " + partial.string() + " into place as " + path.string() + ": " +
                               error.message());
  }
  catch (...)
  {
    // A failed removal is ignored so that the original exception is the one that propagates.
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    throw;
  }
}

PartialFilesRemoved RemovePartialFiles(const std::filesystem::path& folder, const std::set<std::string>& names)
{
  PartialFilesRemoved removed;
  std::filesystem::directory_iterator entries(folder, removed.unlisted);
  if (removed.unlisted)
    return removed;
  std::error_code listing;
  // On a listing error, increment sets the iterator to the end and stops the loop; the error is
  // reported after the loop.
  for (; entries != std::filesystem::directory_iterator(); entries.increment(listing))
  {
    const std::string file = entries->path().filename().string();
    const std::string_view name = NameOfPartial(file);
    if (name.empty() || !names.contains(std::string(name)))
      continue;
    std::error_code error;
    // A file gone between listing and removing gives false without an error, so it is neither
    // counted nor fatal.
    if (std::filesystem::remove(entries->path(), error))
      ++removed.count;
    if (error)
      throw std::runtime_error("cannot remove the partial file " + entries->path().string() +
                               " of an ended run: " + error.message());
  }
  if (listing)
    throw std::runtime_error("cannot list " + folder.string() + ": " + listing.message());
  return removed;
}
