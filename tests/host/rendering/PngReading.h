#pragma once

#include <png.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "host/rendering/Picture.h"

// Reads an 8-bit RGB picture back through libpng's own reader; none when the
// file is not a PNG libpng can read.
inline std::optional<Picture> ReadPng(const std::filesystem::path& path)
{
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
    return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0)
    return std::nullopt;
  Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
  std::size_t next = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x, next += 3)
      picture.At(x, y) = {bytes[next], bytes[next + 1], bytes[next + 2]};
  return picture;
}
