#pragma once

#include <array>
#include <string>
#include <vector>

// The samples a swatch may take of each pixel: one at its centre, or a
// square grid of 2 × 2 or 4 × 4, averaged into the pixel (anti-aliasing).
inline constexpr std::array<int, 3> kSampleCounts{1, 4, 16};
inline constexpr int kDefaultSamples = 1;

// Whether a swatch may take `samples` samples of each pixel.
bool IsSampleCount(int samples);
// What a sample count must be, for messages: "1, 4 or 16".
std::string SampleCountsText();

// Where a sample falls in its pixel, from the pixel's top left corner: 0 to 1
// across and down.
struct PixelOffset
{
  double across = 0.5;
  double down = 0.5;
};

// The fixed stratified pattern of `samples` samples (one of kSampleCounts):
// the pixel cut into n × n equal cells, a sample at the centre of each, row
// by row from the top. A single sample falls at the pixel's centre, as a
// swatch without anti-aliasing takes it.
std::vector<PixelOffset> SampleOffsets(int samples);
