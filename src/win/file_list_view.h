#pragma once

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/listing.h"
#include "ui/file_rows.h"
#include "win/controls.h"

namespace stratomat::win {

// The report-style list of the source folder's files: the listing's columns, several
// rows selectable (Ctrl+A selects all), sorted by the column last clicked with the
// header's arrow showing which way.
class FileListView : public Control {
 public:
  bool Create(HWND parent);

  void ShowRows(std::vector<ListRow> rows);
  // Rows of a listing under way, joining those shown in the current order.
  void AddRows(std::vector<ListRow> rows);
  void Clear() { ShowRows({}); }
  // Each column as wide as its caption and contents, up to a width that leaves the others
  // in sight.
  void FitColumns();
  // The rows in the order shown.
  const std::vector<ListRow>& Rows() const { return rows_; }

  // A header click.
  void SortByColumn(int column);
  const SortState& Sort() const { return sort_; }
  // The arrow the header shows on a column: 1 up, -1 down, 0 none.
  int ArrowOn(int column) const;

  void SelectAll();
  void SetSelected(int row, bool selected);
  // Names of the selected rows in list order.
  std::vector<std::u16string> SelectedNames() const;

  // Widths at 96 dpi, as the settings file keeps them.
  void SetColumnWidths(const std::array<int, kColumnCount>& widths);
  std::array<int, kColumnCount> ColumnWidths() const;

  std::function<void()> onOpen;  // a double-click

  Extent MinSize() const override;
  bool OnNotify(const NMHDR* header, LRESULT* result) override;

 private:
  void Refill();
  // Shows rows_[index] as the list's item at index.
  void InsertItem(std::size_t index);
  void ShowArrow();

  std::vector<ListRow> rows_;
  SortState sort_;
};

}  // namespace stratomat::win
