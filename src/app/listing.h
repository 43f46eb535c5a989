#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace stratomat {

// One file found in a folder.
struct TFileField {
  std::u16string name;    // without folder
  std::int64_t size = 0;  // whole size in bytes
  std::u16string date;    // last write, local time, "yyyy/mm/dd"
  std::u16string time;    // "hh:nn:ss"
  bool dirf = false;
};

// The items of the file-kind filter ComboBox1, in order.
inline constexpr int kFilterCount = 6;
const std::array<std::u16string, kFilterCount>& FilterItems();

// The search mask of a filter item; "*" for an index outside the list.
std::u16string FilterMask(int index);

// True when the name matches the mask ('*' any run, '?' one character), ignoring case
// as the file searches of Windows do.
bool MatchesMask(const std::u16string& name, const std::u16string& mask);

// Files (not folders) of the folder whose names match the mask, in directory order.
std::vector<TFileField> FindFiles(const std::u16string& folder, const std::u16string& mask);

// Version and memo shown for a file, both empty when its header cannot be read.
struct FileInfo {
  std::u16string version;
  std::u16string memo;
};

// Reads only the header of the file, through the model of the kind its extension names.
FileInfo ReadFileInfo(const std::u16string& path);
// The same for a file read as kind (".jww", ".jws", ".jwc" or ".jwk") whatever its name.
FileInfo ReadFileInfoAs(const std::u16string& path, const std::u16string& kind);

// The six column texts of a row: name, kind, memo, "date time", size, version.
inline constexpr int kColumnCount = 6;
using ListRow = std::array<std::u16string, kColumnCount>;

std::u16string ColumnCaption(int column);

// Rows of every listed file of the folder, in the order found.
struct FolderListing {
  bool folderExists = false;
  std::vector<ListRow> rows;
};
// workers: threads that read the files' headers (the rows keep the order found).
FolderListing ListFolder(const std::u16string& folder, int filterIndex, int workers = 1);

// "ファイル検索しました（ファイル数：n）"
std::u16string ListedStatusText(int count);
// "ファイル検索中です"
std::u16string SearchingStatusText();

// Sort state of the list: the column to sort by (-1 none) and the direction
// (0 ascending, 1 descending). The window starts at {0, 0}: by name, ascending.
struct SortState {
  int Sort1 = -1;
  int Sort2 = 0;
  // A header click: another column sorts ascending, the same column again flips.
  void ColumnClick(int column);
};

// Natural order: runs of digits (ASCII or full-width) compare by their value, so "図2"
// comes before "図10"; A-Z and a-z compare equal; everything else by code unit.
// Negative, 0 or positive.
int NaturalCompare(const std::u16string& a, const std::u16string& b);

// The list's comparison of the sorted column, in natural order: negative, 0 or positive.
int ListView1Compare(const ListRow& row1, const ListRow& row2, const SortState& sort);

// Sorts rows with ListView1Compare (stable); leaves them as they are when Sort1 is -1.
void SortRows(std::vector<ListRow>& rows, const SortState& sort);

// The text repeated count times; empty for a count of 0 or less.
std::u16string RepeatText(const std::u16string& text, int count);

}  // namespace stratomat
