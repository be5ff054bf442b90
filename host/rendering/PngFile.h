#pragma once

#include <filesystem>
#include <string>

#include "host/rendering/Picture.h"

// Writes `picture` as an 8-bit RGB PNG into a new file at `path`, its
// buffer written out and the file closed, each checked. Throws
// std::runtime_error, naming the file and the system's reason (a full disk,
// say), when the file cannot be written; what was written of it stays.
void WritePngFile(const Picture& picture, const std::filesystem::path& path);

// The bytes of the PNG file WritePngFile writes of `picture`. Throws
// std::runtime_error when libpng cannot encode it.
std::string EncodePng(const Picture& picture);
