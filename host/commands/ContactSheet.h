#pragma once

#include <string>
#include <vector>

#include "host/rendering/Picture.h"

// Lays swatches out in rows under a title, each labelled below: its heading
// (the class) on the first line, then its details (the set and the kind)
// joined on one line, or each on a line of its own where joined they would
// not fit. A tile is as wide as its swatch or its longest label line, so no
// label is ever cut, at any swatch size.
class ContactSheet
{
public:
  struct Entry
  {
    std::string heading;
    std::vector<std::string> details;
    Picture swatch;
  };

  // Where a swatch goes and the label lines below it.
  struct Tile
  {
    int x = 0;
    int y = 0;
    // The width every tile of the sheet has, at least its swatch's.
    int width = 0;
    std::vector<std::string> lines;
  };

  // Between details joined on one line.
  static constexpr const char* kDetailSeparator = " - ";

  explicit ContactSheet(std::string title) : fTitle(std::move(title)) {}

  void Add(Entry entry) { fEntries.push_back(std::move(entry)); }

  // The tiles of the entries in order, at most `columns` to a row; every
  // swatch has the size of the first.
  std::vector<Tile> Layout(int columns) const;
  // The sheet drawn as Layout places it.
  Picture Compose(int columns) const;

private:
  std::string fTitle;
  std::vector<Entry> fEntries;
};
