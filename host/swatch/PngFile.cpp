#include "host/swatch/PngFile.h"

#include <png.h>

#include <cerrno>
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

// Where libpng's bytes go in a file, and why the last write failed:
// libpng's own writer reports only that it did.
struct PngOutput
{
  std::FILE* file = nullptr;
  int error = 0;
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

void WriteBytesToFile(png_structp png, png_bytep bytes, std::size_t length)
{
  auto* const output = static_cast<PngOutput*>(png_get_io_ptr(png));
  if (std::fwrite(bytes, 1, length, output->file) != length)
  {
    output->error = errno;
    png_error(png, "write failed");
  }
}

void AppendBytes(png_structp png, png_bytep bytes, std::size_t length)
{
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(bytes), length);
}

// The stream is flushed, and checked, once at the end.
void FlushNothing(png_structp) {}

// Encodes the picture, handing its bytes to `write` with `output`. Only
// objects without destructors live in this frame: libpng leaves it by
// longjmp on an error. Answers false with `error` set when the write failed.
bool WriteRows(void* output, png_rw_ptr write, const Picture& picture, std::string& error)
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
  png_set_write_fn(png, output, write, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()), static_cast<png_uint_32>(picture.Height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Pictures are wanted at once, not small: the fastest deflate level and
  // one filter for every row (each pixel less the one to its left) encode a
  // swatch about fifteen times as fast as level 9 with a filter chosen row by
  // row, for files about half as large again; the pixels are the same.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < picture.Height(); ++y)
    png_write_row(png, picture.Row(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::string SystemReason(int error)
{
  return std::error_code(error, std::generic_category()).message();
}

std::runtime_error CannotWrite(const std::filesystem::path& path, const std::string& why)
{
  return std::runtime_error("cannot write " + path.string() + ": " + why);
}

// Writes the picture into a new file at `path`; the stream's buffer is
// written out and the file closed, each checked: a full disk shows only there
// when the picture fits the buffer.
void WriteFile(const Picture& picture, const std::filesystem::path& path)
{
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file)
    throw CannotWrite(path, SystemReason(errno));
  PngOutput output{file.get()};
  std::string error = "out of memory";
  if (!WriteRows(&output, WriteBytesToFile, picture, error))
    throw CannotWrite(path, output.error != 0 ? SystemReason(output.error) : "libpng: " + error);
  if (std::fflush(file.get()) != 0)
    throw CannotWrite(path, SystemReason(errno));
  if (std::fclose(file.release()) != 0)
    throw CannotWrite(path, SystemReason(errno));
}

} // namespace

std::string EncodePng(const Picture& picture)
{
  std::string bytes;
  std::string error = "out of memory";
  if (!WriteRows(&bytes, AppendBytes, picture, error))
    throw std::runtime_error("cannot encode a PNG: libpng: " + error);
  return bytes;
}

void WritePng(const Picture& picture, const std::filesystem::path& path)
{
  const std::filesystem::path partial = PartialPathOf(path);
  const UnfinishedFile unfinished(partial);
  try
  {
    WriteFile(picture, partial);
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error)
      throw std::runtime_error("cannot move " + partial.string() + " into place as " + path.string() + ": " +
                               error.message());
  }
  catch (...)
  {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    throw;
  }
}
