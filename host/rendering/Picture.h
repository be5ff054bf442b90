#pragma once

#include <cstdint>
#include <vector>

// An 8-bit RGB picture, rows from the top.
class Picture
{
public:
  struct Pixel
  {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const Pixel&, const Pixel&) = default;
  };

  // Every pixel black, or `background`.
  Picture(int width, int height);
  Picture(int width, int height, Pixel background);

  int Width() const { return fWidth; }
  int Height() const { return fHeight; }
  Pixel& At(int x, int y) { return fPixels[Index(x, y)]; }
  const Pixel& At(int x, int y) const { return fPixels[Index(x, y)]; }
  // Copies `other` with its top left corner at (x, y); what falls outside is cut.
  void Paste(const Picture& other, int x, int y);
  const std::uint8_t* Row(int y) const { return &fPixels[Index(0, y)].r; }

  // A channel in [0, 1] as a byte; anything else, not a number included, clamped.
  static std::uint8_t ChannelByte(double channel);

  // The same size and every pixel the same.
  friend bool operator==(const Picture&, const Picture&) = default;

private:
  std::size_t Index(int x, int y) const
  {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(fWidth) + static_cast<std::size_t>(x);
  }

  int fWidth;
  int fHeight;
  std::vector<Pixel> fPixels;
};

static_assert(sizeof(Picture::Pixel) == 3);
