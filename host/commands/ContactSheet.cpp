/*
 * Lays entries out as a grid of equal tiles under a scaled title and draws them into one Picture.
 * TileWidth finds a width that fits the swatch and every label, and Placed turns the entries into
 * tiles with label lines and positions. Layout and Compose both run these two steps from the first
 * swatch's size. Compose then sizes the picture around the tiles, pastes the swatches and draws
 * the labels.
 */
#include "host/commands/ContactSheet.h"

#include <algorithm>
#include <cstddef>

#include "host/commands/LabelFont.h"
#include "host/core/ListedNames.h"

namespace {

constexpr int kMargin = 12;
constexpr int kGap = 10;
constexpr int kLineHeight = LabelFont::kGlyphHeight + 4;
constexpr int kTitleScale = 2;
// The title is drawn at twice the glyph size and takes 7 × 2 + 12 = 26 pixels above the first row.
constexpr int kTitleHeight = LabelFont::kGlyphHeight * kTitleScale + 12;
// The swatch size of a sheet without entries.
constexpr int kEmptySwatch = 64;
constexpr Picture::Pixel kPaper{24, 26, 31};
constexpr Picture::Pixel kHeadingInk{235, 235, 235};
constexpr Picture::Pixel kDetailInk{150, 160, 175};

// The details joined on one line.
std::string Joined(const std::vector<std::string>& details)
{
  return Listed(details, ContactSheet::kDetailSeparator);
}

// The narrowest tile that takes every swatch, heading and single detail.
int TileWidth(const std::vector<ContactSheet::Entry>& entries, int swatch)
{
  // Starts at the swatch's width, so a tile is never narrower than its swatch. Joined details are
  // not measured here.
  int width = swatch;
  for (const ContactSheet::Entry& entry : entries)
  {
    width = std::max(width, LabelFont::WidthOf(entry.heading));
    for (const std::string& detail : entry.details)
      width = std::max(width, LabelFont::WidthOf(detail));
  }
  return width;
}

int SwatchSize(const std::vector<ContactSheet::Entry>& entries)
{
  // Only the first swatch is measured, and its width also serves as every swatch's height.
  return entries.empty() ? kEmptySwatch : entries.front().swatch.Width();
}

// The tiles of `entries` with swatches `swatch` wide in tiles `width` wide.
std::vector<ContactSheet::Tile> Placed(const std::vector<ContactSheet::Entry>& entries, int columns, int swatch,
                                      int width)
{
  const int count = static_cast<int>(entries.size());
  // One sheet, one way of setting details: joined when every tile's fit.
  const bool joined = std::ranges::all_of(
    entries, [&](const ContactSheet::Entry& entry) { return LabelFont::WidthOf(Joined(entry.details)) <= width; });

  std::vector<ContactSheet::Tile> tiles;
  std::size_t lines = 0;
  for (const ContactSheet::Entry& entry : entries)
  {
    ContactSheet::Tile tile;
    tile.width = width;
    tile.lines.push_back(entry.heading);
    if (joined)
      tile.lines.push_back(Joined(entry.details));
    else
      tile.lines.insert(tile.lines.end(), entry.details.begin(), entry.details.end());
    // The tallest label on the sheet sets every row's height, so all rows line up.
    lines = std::max(lines, tile.lines.size());
    tiles.push_back(std::move(tile));
  }
  // Tiles per row are the entry count, held between 1 and the columns asked for. So 3 entries in 5
  // columns give 3 across, and columns of 0 or less give 1.
  const int across = std::clamp(count, 1, std::max(1, columns));
  // A 64-pixel swatch with three label lines gives 64 + 3 × 11 + 10 = 107 pixels per row.
  const int cellHeight = swatch + static_cast<int>(lines) * kLineHeight + kGap;
  for (int index = 0; index < count; ++index)
  {
    ContactSheet::Tile& tile = tiles[static_cast<std::size_t>(index)];
    // With 3 across, entry 4 goes to column 1 of row 1, at x = 12 + width + 10.
    tile.x = kMargin + (index % across) * (width + kGap);
    tile.y = kMargin + kTitleHeight + (index / across) * cellHeight;
  }
  return tiles;
}

} // namespace

std::vector<ContactSheet::Tile> ContactSheet::Layout(int columns) const
{
  const int swatch = SwatchSize(fEntries);
  return Placed(fEntries, columns, swatch, TileWidth(fEntries, swatch));
}

Picture ContactSheet::Compose(int columns) const
{
  const int swatch = SwatchSize(fEntries);
  const int tileWidth = TileWidth(fEntries, swatch);
  const std::vector<Tile> tiles = Placed(fEntries, columns, swatch, tileWidth);
  int right = 2 * kMargin + LabelFont::WidthOf(fTitle, kTitleScale);
  // This is enough height for one swatch under the title, which is what a sheet without tiles
  // needs.
  int bottom = kMargin + kTitleHeight + swatch;
  for (const Tile& tile : tiles)
  {
    right = std::max(right, tile.x + tile.width + kMargin);
    bottom = std::max(bottom, tile.y + swatch + static_cast<int>(tile.lines.size()) * kLineHeight + kMargin);
  }
  right = std::max(right, 2 * kMargin + tileWidth);

  Picture sheet(right, bottom, kPaper);
  LabelFont::Draw(sheet, fTitle, kMargin, kMargin, kHeadingInk, kTitleScale);
  for (std::size_t index = 0; index < tiles.size(); ++index)
  {
    const Tile& tile = tiles[index];
    // Placed builds one tile per entry, in order, so the same index finds a tile's swatch.
    sheet.Paste(fEntries[index].swatch, tile.x, tile.y);
    for (std::size_t line = 0; line < tile.lines.size(); ++line)
      LabelFont::Draw(sheet, tile.lines[line], tile.x, tile.y + swatch + 3 + static_cast<int>(line) * kLineHeight,
                      line == 0 ? kHeadingInk : kDetailInk);
  }
  return sheet;
}
