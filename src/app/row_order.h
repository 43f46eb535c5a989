#pragma once

#include <string>
#include <vector>

#include "app/listing.h"

namespace stratomat {

// The search mask of a file-kind filter item by its stored index; "*" for an index
// outside the list.
std::u16string FilterMask(int index);

// The listing's columns that are more than text.
inline constexpr int kNameColumn = 0;
inline constexpr int kMemoColumn = 2;
inline constexpr int kSizeColumn = 4;  // the one column aligned to the right

// How the list is sorted: by which column (-1 none), in which direction. The window
// starts by name, ascending.
struct SortState {
  int column = 0;
  bool descending = false;
  // A header click: another column sorts ascending, the same column again flips.
  void ColumnClick(int clicked);
  bool operator==(const SortState&) const = default;
};

// Natural order: runs of digits (ASCII or full-width) compare by their value, so "Plan2"
// comes before "Plan10"; A-Z and a-z compare equal; everything else by code unit.
// Negative, 0 or positive.
int NaturalCompare(const std::u16string& a, const std::u16string& b);

// The list's comparison of the sorted column, in natural order: negative, 0 or positive.
int CompareRows(const ListRow& a, const ListRow& b, const SortState& sort);

// Sorts rows with CompareRows (stable); leaves them as they are without a column.
void SortRows(std::vector<ListRow>& rows, const SortState& sort);

}  // namespace stratomat
