/*
 * Draws the sheet as one picture: the title at the top left in double-size glyphs, then the
 * entries in rows of at most `columns` cells. Each cell holds its swatch with the heading and
 * detail below it, each clipped to the swatch's width. Every cell is sized from the first swatch.
 * The picture is as wide as the grid or the title, whichever is wider.
 */
#include "host/swatch/ContactSheet.h"

#include <algorithm>

#include "host/swatch/LabelFont.h"

namespace {

constexpr int kMargin = 12;
constexpr int kGap = 10;
constexpr int kLineHeight = LabelFont::kGlyphHeight + 4;
constexpr int kTitleScale = 2;
constexpr int kTitleHeight = LabelFont::kGlyphHeight * kTitleScale + 12;
constexpr Picture::Pixel kPaper{24, 26, 31};
constexpr Picture::Pixel kHeadingInk{235, 235, 235};
constexpr Picture::Pixel kDetailInk{150, 160, 175};

// The longest prefix of `text` that fits `width` pixels.
std::string FitTo(const std::string& text, int width)
{
  // Counts whole glyph advances in width plus one and keeps that many characters. A negative width
  // keeps none, and a text shorter than the count comes back whole.
  const auto fitting = static_cast<std::size_t>(std::max(0, (width + 1) / LabelFont::kAdvance));
  return text.substr(0, std::min(text.size(), fitting));
}

} // namespace

Picture ContactSheet::Compose(int columns) const
{
  const int count = static_cast<int>(fEntries.size());
  // With no entries the cell still has a size, so an empty sheet is one empty cell under the
  // title.
  const int swatch = fEntries.empty() ? 64 : fEntries.front().swatch.Width();
  // Twenty entries with eight columns give 8 across and 3 rows. No entries, or columns of zero or
  // less, give 1 across.
  const int across = std::clamp(count, 1, std::max(1, columns));
  const int rows = std::max(1, (count + across - 1) / across);
  const int cellWidth = swatch + kGap;
  const int cellHeight = swatch + 2 * kLineHeight + kGap;
  // The gap after the last column and below the last row is taken off, so the margins alone frame
  // the grid.
  const int width = std::max(2 * kMargin + across * cellWidth - kGap, 2 * kMargin + LabelFont::WidthOf(fTitle, kTitleScale));
  const int height = 2 * kMargin + kTitleHeight + rows * cellHeight - kGap;

  Picture sheet(width, height, kPaper);
  LabelFont::Draw(sheet, fTitle, kMargin, kMargin, kHeadingInk, kTitleScale);
  for (int index = 0; index < count; ++index)
  {
    const Entry& entry = fEntries[static_cast<std::size_t>(index)];
    // With 8 across, entry 9 lands in column 1 of row 1.
    const int x = kMargin + (index % across) * cellWidth;
    const int y = kMargin + kTitleHeight + (index / across) * cellHeight;
    sheet.Paste(entry.swatch, x, y);
    // Three pixels below the swatch, then a line height lower for the detail.
    LabelFont::Draw(sheet, FitTo(entry.heading, swatch), x, y + swatch + 3, kHeadingInk);
    LabelFont::Draw(sheet, FitTo(entry.detail, swatch), x, y + swatch + 3 + kLineHeight, kDetailInk);
  }
  return sheet;
}
