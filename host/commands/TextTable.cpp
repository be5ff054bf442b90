/*
 * Lays rows out in columns: ColumnWidths takes each column's widest cell among rows only, skipping
 * free lines. Print pads every row cell to its column's width, joins the cells with two spaces
 * after the indent, and trims trailing spaces.
 */
#include "host/commands/TextTable.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

// The characters a terminal shows for UTF-8 text: every byte but those that
// continue a character ("°" is two bytes, one column).
std::size_t ShownWidth(std::string_view text)
{
  // "25°" is four bytes: '2', '5' and the two bytes of "°", the second of which is a continuation
  // byte, so it counts as 3.
  return static_cast<std::size_t>(
    std::ranges::count_if(text, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U; }));
}

} // namespace

void TextTable::AddRow(std::vector<std::string> cells)
{
  fLines.push_back({std::move(cells), false});
}

void TextTable::AddLine(std::string text)
{
  fLines.push_back({{std::move(text)}, true});
}

std::vector<std::size_t> TextTable::ColumnWidths() const
{
  std::vector<std::size_t> widths;
  for (const Line& line : fLines)
  {
    if (line.free)
      continue;
    // Rows may differ in cell count; the widths grow to the longest row.
    widths.resize(std::max(widths.size(), line.cells.size()));
    for (std::size_t column = 0; column < line.cells.size(); ++column)
      widths[column] = std::max(widths[column], ShownWidth(line.cells[column]));
  }
  return widths;
}

void TextTable::Print(std::ostream& out, std::string_view indent) const
{
  const std::vector<std::size_t> widths = ColumnWidths();
  for (const Line& line : fLines)
  {
    std::string text(indent);
    for (std::size_t column = 0; column < line.cells.size(); ++column)
    {
      if (column > 0)
        text.append(2, ' ');
      text += line.cells[column];
      if (!line.free)
        text.append(widths[column] - ShownWidth(line.cells[column]), ' ');
    }
    // When the line is all spaces, find_last_not_of gives npos, and npos + 1 wraps to 0, which
    // erases the whole line.
    text.erase(text.find_last_not_of(' ') + 1);
    out << text << '\n';
  }
}
