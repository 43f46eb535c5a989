#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/listing.h"
#include "app/settings.h"

namespace stratomat {

// The items of the file-kind filter, in the order of their stored indexes. Jw_cad's own
// four kinds (kJwFilesFilter) come first at a first start, so that Ctrl+A never takes a
// backup or a picture along.
const std::array<std::u16string, kFilterCount>& FilterItems();

// The search mask of a filter item; "*" for an index outside the list.
std::u16string FilterMask(int index);

// The list's column captions: ファイル名, 種類, 図面メモ, 更新日時, サイズ, Ver.
std::u16string ColumnCaption(int column);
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

// Natural order: runs of digits (ASCII or full-width) compare by their value, so "図2"
// comes before "図10"; A-Z and a-z compare equal; everything else by code unit.
// Negative, 0 or positive.
int NaturalCompare(const std::u16string& a, const std::u16string& b);

// The list's comparison of the sorted column, in natural order: negative, 0 or positive.
int CompareRows(const ListRow& a, const ListRow& b, const SortState& sort);

// Sorts rows with CompareRows (stable); leaves them as they are without a column.
void SortRows(std::vector<ListRow>& rows, const SortState& sort);

// The name as a row shows it: a name that is not UTF-8 decoded from code page 932.
std::u16string ShownName(const ListRow& row);

}  // namespace stratomat
