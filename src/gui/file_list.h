#pragma once

#include <QTreeWidget>
#include <array>
#include <string>
#include <vector>

#include "ui/file_rows.h"

namespace stratomat {

// The report-style list of the source folder's files: the six columns of a listing,
// several rows selectable, sorted in natural order by the column last clicked (by name
// at first) with the header's arrow showing which and how.
class FileList : public QTreeWidget {
  Q_OBJECT

 public:
  explicit FileList(QWidget* parent = nullptr);

  // Replaces the rows, sorts them and fits the columns to what they now hold.
  void ShowRows(const std::vector<ListRow>& rows);
  // Adds rows read since, in their sorted places; the columns are fitted by the caller
  // once the listing is done.
  void AddRows(const std::vector<ListRow>& rows);

  // A header click; another column sorts ascending, the same column again flips.
  void SortByColumn(int column);
  const SortState& Sort() const { return sort_; }

  // Names of the selected rows in list order, as the listing found them (the bytes of a
  // name that is not UTF-8 kept as they are).
  std::vector<std::u16string> SelectedNames() const;

  // Widths as stored, each at least what its caption and sort arrow need.
  void SetColumnWidths(const std::array<int, kColumnCount>& widths);

  // Fits every column to its caption and contents, up to a width that leaves the
  // others in sight; the full text of the name and memo shows as a tooltip.
  void FitColumns();

 private:
  void ApplySort();

  SortState sort_;
};

}  // namespace stratomat
