#pragma once

#include <filesystem>
#include <string>

#include "host/rendering/Picture.h"

// Writes `picture` as an 8-bit RGB PNG at `path`. The picture goes to its
// partial file beside `path` first and is renamed over it only once whole,
// so an interrupted or failed write leaves no half-written file: the partial
// file is marked unfinished while it is written. Throws std::runtime_error,
// naming the file that failed and the system's reason (a full disk, say),
// when the file cannot be written.
void WritePng(const Picture& picture, const std::filesystem::path& path);

// The bytes of the PNG file WritePng writes of `picture`. Throws
// std::runtime_error when libpng cannot encode it.
std::string EncodePng(const Picture& picture);
