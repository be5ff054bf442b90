#pragma once

#include <string_view>

#include "host/rendering/Picture.h"

// A 5 × 7 bitmap font for the labels of the contact sheet: capitals, digits
// and a little punctuation; small letters are drawn as capitals and any other
// character as a blank.
namespace LabelFont {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
// From one character's left edge to the next one's.
inline constexpr int kAdvance = kGlyphWidth + 1;

// Draws `text` with its top left corner at (x, y), each font pixel `scale`
// pixels wide; what falls outside the picture is cut.
void Draw(Picture& picture, std::string_view text, int x, int y, Picture::Pixel ink, int scale = 1);

// The width `text` takes at `scale`.
int WidthOf(std::string_view text, int scale = 1);

} // namespace LabelFont
