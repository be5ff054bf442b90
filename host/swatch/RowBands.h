#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <optional>

// The rows of a swatch in bands, which the threads that render it claim one
// at a time, in order, until none is left: a thread that starts late, or not
// at all, leaves its share to the others.
class RowBands
{
public:
  // Rows [first, last).
  struct Band
  {
    int first = 0;
    int last = 0;
  };

  // The rows of a picture `size` rows high, in bands of `rowsEach` rows (the
  // last one may be shorter).
  RowBands(int size, int rowsEach) : fSize(size), fRowsEach(std::max(rowsEach, 1)) {}
  RowBands(const RowBands&) = delete;
  RowBands& operator=(const RowBands&) = delete;

  int Count() const { return (fSize + fRowsEach - 1) / fRowsEach; }
  bool AllClaimed() const { return fNext.load() >= Count(); }

  // The next band no thread has claimed; none once all are.
  std::optional<Band> Claim()
  {
    const int band = fNext.fetch_add(1);
    if (band >= Count())
      return std::nullopt;
    return Band{band * fRowsEach, std::min((band + 1) * fRowsEach, fSize)};
  }

private:
  const int fSize;
  const int fRowsEach;
  std::atomic<int> fNext{0};
};
