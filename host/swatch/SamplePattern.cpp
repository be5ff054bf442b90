/*
 * Checks and lists the per-pixel sample counts a swatch may take, and builds their fixed pattern.
 * SampleOffsets rejects any count outside kSampleCounts with a message from SampleCountsText, then
 * places one sample at the centre of each cell of an n × n grid of the pixel.
 */
#include "host/swatch/SamplePattern.h"

#include <algorithm>
#include <stdexcept>

bool IsSampleCount(int samples)
{
  return std::ranges::find(kSampleCounts, samples) != kSampleCounts.end();
}

std::string SampleCountsText()
{
  std::string text;
  for (std::size_t index = 0; index < kSampleCounts.size(); ++index)
  {
    if (index > 0)
      text += index + 1 == kSampleCounts.size() ? " or " : ", ";
    text += std::to_string(kSampleCounts[index]);
  }
  return text;
}

std::vector<PixelOffset> SampleOffsets(int samples)
{
  if (!IsSampleCount(samples))
    throw std::invalid_argument("a pixel takes " + SampleCountsText() + " samples, not " + std::to_string(samples));
  // Cells along a side: 1 sample gives 1, 4 give 2, 16 give 4.
  const int across = samples == 1 ? 1 : samples == 4 ? 2 : 4;
  std::vector<PixelOffset> offsets;
  offsets.reserve(static_cast<std::size_t>(samples));
  for (int row = 0; row < across; ++row)
    for (int column = 0; column < across; ++column)
      offsets.push_back({(column + 0.5) / across, (row + 0.5) / across});
  return offsets;
}
