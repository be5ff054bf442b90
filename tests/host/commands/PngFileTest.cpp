#include "host/commands/PartialFile.h"

#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/host/rendering/PngReading.h"
#include "tests/host/TemporaryFolder.h"

namespace {

Picture Gradient(int width, int height)
{
  Picture picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.At(x, y) = {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 50),
                          static_cast<std::uint8_t>(255 - x * y)};
  return picture;
}

// What writing `picture` at `path` failed with.
std::string FailureOfWriting(const Picture& picture, const std::filesystem::path& path)
{
  try
  {
    WritePng(picture, path);
  }
  catch (const std::runtime_error& failure)
  {
    return failure.what();
  }
  return "no failure";
}

} // namespace

TEST(PngFile, WritesEveryPixelAsLibpngReadsItBack)
{
  const TemporaryFolder folder;
  const Picture picture = Gradient(7, 5);
  WritePng(picture, folder / "gradient.png");

  const std::optional<Picture> read = ReadPng(folder / "gradient.png");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->Width(), 7);
  ASSERT_EQ(read->Height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(read->At(x, y), picture.At(x, y)) << "at " << x << ", " << y;
  EXPECT_THAT(folder.Files(), ::testing::ElementsAre("gradient.png")) << "no temporary file stays";
}

TEST(PngFile, AFailedWriteLeavesNothingAndKeepsWhatWasThere)
{
  const TemporaryFolder folder;
  // Each message names the file that failed, the partial one where that is
  // the one, and the system's reason.
  EXPECT_THAT([&] { WritePng(Gradient(3, 3), folder / "missing" / "a.png"); },
              ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr(
                "cannot write " + (folder / "missing" / "a.png.part").string() + ": No such file or directory")));
  EXPECT_TRUE(folder.Files().empty());

  // libpng refuses a picture wider than a million pixels part way into the
  // file, as it fails on a full disk.
  EXPECT_THAT([&] { WritePng(Picture(1'000'001, 1), folder / "wide.png"); },
              ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr("wide.png.part: libpng: ")));
  EXPECT_TRUE(folder.Files().empty());

  // A folder where the picture should go: the finished temporary file cannot
  // replace it and goes again.
  std::filesystem::create_directory(folder / "taken.png");
  EXPECT_THAT([&] { WritePng(Gradient(3, 3), folder / "taken.png"); },
              ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr(
                "cannot move " + (folder / "taken.png.part").string() + " into place as " +
                (folder / "taken.png").string() + ": Is a directory")));
  EXPECT_THAT(folder.Files(), ::testing::ElementsAre("taken.png"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.png"));
}

// A full disk, as /dev/full is, behind the partial file's name: a small
// picture meets it only when the stream's buffer is written out at the end,
// a large one while libpng writes; each message gives the system's reason.
TEST(PngFile, OnAFullDiskFailsWithTheSystemsReasonAndLeavesNothing)
{
  const std::filesystem::path full = "/dev/full";
  if (!std::filesystem::exists(full))
    GTEST_SKIP() << "this machine has no " << full.string();
  const TemporaryFolder folder;
  Picture noise(512, 512);
  unsigned state = 1;
  for (int y = 0; y < noise.Height(); ++y)
    for (int x = 0; x < noise.Width(); ++x)
    {
      state = state * 1664525U + 1013904223U;
      noise.At(x, y) = {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                        static_cast<std::uint8_t>(state >> 8)};
    }
  for (const Picture& picture : {Gradient(3, 3), noise})
  {
    std::filesystem::create_symlink(full, folder / "full.png.part");
    // Written once only: a second write would find the partial name free.
    EXPECT_EQ(FailureOfWriting(picture, folder / "full.png"),
              "cannot write " + (folder / "full.png.part").string() + ": No space left on device")
      << picture.Width() << " pixels wide";
    EXPECT_TRUE(folder.Files().empty());
  }
}

TEST(PngFile, ReplacesAnEarlierPictureWhole)
{
  const TemporaryFolder folder;
  WritePng(Gradient(9, 9), folder / "swatch.png");
  WritePng(Gradient(2, 3), folder / "swatch.png");
  const std::optional<Picture> read = ReadPng(folder / "swatch.png");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Width(), 2);
  EXPECT_EQ(read->Height(), 3);
}
