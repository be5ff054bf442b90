/*
 * Owns a uniquely named folder under the system temp directory for an object's lifetime, and
 * deletes it with its contents on destruction.
 */
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// A new empty folder, removed with everything in it at the end.
class TemporaryFolder
{
public:
  TemporaryFolder()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "fennowick-render-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp fills in the trailing XXXXXX of the writable, nul-terminated copy. If it fails, the
    // path stays empty.
    fPath = ::mkdtemp(name.data()) != nullptr ? std::filesystem::path(name.data()) : std::filesystem::path();
  }
  // Not copyable, so two objects never remove the same folder.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder()
  {
    // Removal errors are swallowed, so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(fPath, ignored);
  }

  const std::filesystem::path& Path() const { return fPath; }
  std::filesystem::path operator/(const std::string& name) const { return fPath / name; }

  // The names of the files in the folder, sorted.
  std::vector<std::string> Files() const
  {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fPath))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

private:
  std::filesystem::path fPath;
};
