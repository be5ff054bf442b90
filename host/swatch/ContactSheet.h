#pragma once

#include <string>
#include <vector>

#include "host/swatch/Picture.h"

// Lays swatches out in rows under a title, each labelled below with two
// lines (its class, then its set and kind).
class ContactSheet
{
public:
  struct Entry
  {
    std::string heading;
    std::string detail;
    Picture swatch;
  };

  explicit ContactSheet(std::string title) : fTitle(std::move(title)) {}

  void Add(Entry entry) { fEntries.push_back(std::move(entry)); }
  bool Empty() const { return fEntries.empty(); }

  // The sheet, at most `columns` swatches wide; every swatch has the size of
  // the first.
  Picture Compose(int columns) const;

private:
  std::string fTitle;
  std::vector<Entry> fEntries;
};
