#pragma once

#include <span>
#include <string_view>

// A file of the preview page, built into the program: the path the server
// answers it at, its content type and its bytes.
struct PageFile
{
  std::string_view path;
  std::string_view contentType;
  std::string_view content;
};

// The page's files as the build found them in host/preview/page.
std::span<const PageFile> PageFiles();
