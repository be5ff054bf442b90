#include "host/swatch/PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "host/swatch/PartialFile.h"
#include "host/swatch/UnfinishedFile.h"

namespace {

struct FileCloser
{
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng reports an error by calling this and jumping back to the setjmp in
// WriteRows; the message is kept for the exception thrown there.
[[noreturn]] void KeepPngError(png_structp png, png_const_charp message)
{
  auto* const kept = static_cast<std::string*>(png_get_error_ptr(png));
  *kept = message;
  png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

// Only objects without destructors live in this frame: libpng leaves it by
// longjmp on an error. Answers false with `error` set when the write failed.
bool WriteRows(std::FILE* file, const Picture& picture, std::string& error)
{
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, KeepPngError, IgnorePngWarning);
  if (png == nullptr)
    return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0)
  {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()), static_cast<png_uint_32>(picture.Height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < picture.Height(); ++y)
    png_write_row(png, picture.Row(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::runtime_error CannotWrite(const std::filesystem::path& path, const std::string& why)
{
  return std::runtime_error("cannot write " + path.string() + ": " + why);
}

} // namespace

void WritePng(const Picture& picture, const std::filesystem::path& path)
{
  const std::filesystem::path temporary = PartialPathOf(path);
  const UnfinishedFile unfinished(temporary);
  try
  {
    {
      const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
      if (!file)
        throw CannotWrite(path, std::error_code(errno, std::generic_category()).message());
      std::string error = "out of memory";
      if (!WriteRows(file.get(), picture, error))
        throw CannotWrite(path, "libpng: " + error);
      if (std::fflush(file.get()) != 0)
        throw CannotWrite(path, std::error_code(errno, std::generic_category()).message());
    }
    std::filesystem::rename(temporary, path);
  }
  catch (const std::filesystem::filesystem_error& error)
  {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw CannotWrite(path, error.code().message());
  }
  catch (...)
  {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
}
