#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// Rows of text in columns a person reads: each column as wide as its widest
// cell, two spaces apart, with lines of free text (a note under a row) in
// between that take no part in the widths. No line ends in spaces.
class TextTable
{
public:
  void AddRow(std::vector<std::string> cells);
  // A line printed as it is, after the table's indent.
  void AddLine(std::string text);

  void Print(std::ostream& out, std::string_view indent) const;

private:
  struct Line
  {
    std::vector<std::string> cells;
    // Whether `cells` holds one line of free text.
    bool free = false;
  };

  std::vector<std::size_t> ColumnWidths() const;

  std::vector<Line> fLines;
};
