#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A file's bytes; none when it cannot be read. Read through the stream
// buffer, which g++'s optimiser does not mistake for a null dereference.
inline std::string FileContents(const std::filesystem::path& path)
{
  std::ostringstream contents;
  contents << std::ifstream(path, std::ios::binary).rdbuf();
  return contents.str();
}
