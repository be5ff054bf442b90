/*
 * Builds pixel buffers, copies one picture into another with clipping, and turns colour channels
 * into bytes.
 */
#include "host/rendering/Picture.h"

#include <cmath>
#include <stdexcept>

Picture::Picture(int width, int height) : Picture(width, height, Pixel{}) {}

Picture::Picture(int width, int height, Pixel background)
    : fWidth(width), fHeight(height)
{
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("a picture needs a positive width and height");
  // Width and height are multiplied as size_t, so a large picture does not overflow int.
  fPixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background);
}

void Picture::Paste(const Picture& other, int x, int y)
{
  for (int row = 0; row < other.Height(); ++row)
    for (int column = 0; column < other.Width(); ++column)
    {
      const int targetX = x + column;
      const int targetY = y + row;
      if (targetX >= 0 && targetX < fWidth && targetY >= 0 && targetY < fHeight)
        At(targetX, targetY) = other.At(column, row);
    }
}

std::uint8_t Picture::ChannelByte(double channel)
{
  // The test is negated so that NaN, which fails every comparison, becomes 0.
  if (!(channel > 0))
    return 0;
  if (channel >= 1)
    return 255;
  // Rounds to the nearest byte: 0.5 gives lround(127.5) = 128.
  return static_cast<std::uint8_t>(std::lround(channel * 255.0));
}
