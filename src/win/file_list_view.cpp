/*
 * Shows ListRows in a report-style list view, keeping rows_ in the order of the list's items so
 * that item i always shows rows_[i]. ShowRows and SortByColumn sort rows_ by sort_ and rebuild
 * every item through Refill, while AddRows inserts each new row at its sorted place. InsertItem
 * writes one row's cells, and ShowArrow makes the header's arrow match sort_. Column widths go in
 * and out at 96 dpi and are scaled by the control's dpi.
 */
#include "win/file_list_view.h"

#include <algorithm>

#include "win/dpi.h"
#include "win/wide_text.h"

namespace stratomat::win {
bool FileListView::Create(HWND parent) {
  if (!CreateControl(parent, WC_LISTVIEWW, u"", WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE)) {
    return false;
  }
  ListView_SetExtendedListViewStyle(hwnd(), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
  for (int column = 0; column < kColumnCount; ++column) {
    const std::wstring caption = Wide(ColumnCaption(column));
    LVCOLUMNW heading{};
    heading.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    heading.fmt = column == kSizeColumn ? LVCFMT_RIGHT : LVCFMT_LEFT;
    // A starting width of 80 at 96 dpi (120 at 144 dpi), until FitColumns or SetColumnWidths sets
    // the real one.
    heading.cx = Scale(80, Dpi());
    heading.pszText = const_cast<wchar_t*>(caption.c_str());
    ListView_InsertColumn(hwnd(), column, &heading);
  }
  ShowArrow();
  return true;
}

void FileListView::ShowRows(std::vector<ListRow> rows) {
  rows_ = std::move(rows);
  // Sorting before Refill keeps item i showing rows_[i].
  SortRows(rows_, sort_);
  Refill();
  FitColumns();
}

void FileListView::AddRows(std::vector<ListRow> rows) {
  // Each row goes in where the order puts it, after its equals as a stable sort would:
  // refilling the whole list for every batch made a large folder's listing crawl.
  SendMessageW(hwnd(), WM_SETREDRAW, FALSE, 0);
  for (ListRow& row : rows) {
    // upper_bound needs rows_ already sorted by sort_, and gives the first row that compares
    // greater: with rows ordered 1, 2, 2, 3 a new 2 lands at index 3, after both equal rows.
    const auto at = std::upper_bound(rows_.begin(), rows_.end(), row,
                                     [&](const ListRow& a, const ListRow& b) { return CompareRows(a, b, sort_) < 0; });
    const std::size_t index = static_cast<std::size_t>(at - rows_.begin());
    rows_.insert(at, std::move(row));
    // Inserting the item at the same index shifts the later items down with their rows, so list
    // and rows_ stay aligned.
    InsertItem(index);
  }
  SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd(), nullptr, TRUE);
  // Painted now: batches keep the loop busy, and a paint waits for an empty queue.
  UpdateWindow(hwnd());
}

void FileListView::FitColumns() {
  for (int column = 0; column < kColumnCount; ++column) {
    // Room for the caption and the sort arrow.
    const int caption = ListView_GetStringWidth(hwnd(), Wide(ColumnCaption(column)).c_str()) + Scale(32, Dpi());
    // Autosize fits the widest cell, and reading the width back gives the contents' width.
    ListView_SetColumnWidth(hwnd(), column, LVSCW_AUTOSIZE);
    const int contents = ListView_GetColumnWidth(hwnd(), column);
    const int widest = Scale(column == kNameColumn ? 320 : 200, Dpi());
    // At 96 dpi, a caption of 60 with contents of 500 in the name column gives min(500, 320) =
    // 320; contents of 40 give 60, so the caption is never cut.
    ListView_SetColumnWidth(hwnd(), column, std::min(std::max(caption, contents), std::max(caption, widest)));
  }
}

void FileListView::Refill() {
  SendMessageW(hwnd(), WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(hwnd());
  // Items are appended in row order, so their indices match rows_.
  for (std::size_t i = 0; i < rows_.size(); ++i) InsertItem(i);
  SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void FileListView::InsertItem(std::size_t index) {
  const ListRow& row = rows_[index];
  for (int column = 0; column < kColumnCount; ++column) {
    // A name that is not valid text shows decoded; the row keeps its own code units.
    const std::wstring text = Wide(column == kNameColumn ? ShownName(row) : row[column]);
    // Only column 0 creates the item; the other columns are subitems set on it.
    if (column == 0) {
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(index);
      item.pszText = const_cast<wchar_t*>(text.c_str());
      ListView_InsertItem(hwnd(), &item);
    } else {
      ListView_SetItemText(hwnd(), static_cast<int>(index), column, const_cast<wchar_t*>(text.c_str()));
    }
  }
}

void FileListView::SortByColumn(int column) {
  // The selection follows its rows.
  const std::vector<std::u16string> selected = SelectedNames();
  sort_.ColumnClick(column);
  SortRows(rows_, sort_);
  Refill();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Every row whose name was selected is selected again, so rows sharing a name are all
    // selected.
    if (std::find(selected.begin(), selected.end(), rows_[i][kNameColumn]) != selected.end()) {
      SetSelected(static_cast<int>(i), true);
    }
  }
  ShowArrow();
}

void FileListView::ShowArrow() {
  HWND header = ListView_GetHeader(hwnd());
  for (int column = 0; column < kColumnCount; ++column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    Header_GetItem(header, column, &item);
    // Both arrow flags are cleared first, so only sort_.column shows an arrow.
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (column == sort_.column) item.fmt |= sort_.descending ? HDF_SORTDOWN : HDF_SORTUP;
    Header_SetItem(header, column, &item);
  }
}

int FileListView::ArrowOn(int column) const {
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  Header_GetItem(ListView_GetHeader(hwnd()), column, &item);
  return (item.fmt & HDF_SORTUP) ? 1 : (item.fmt & HDF_SORTDOWN) ? -1 : 0;
}

void FileListView::SelectAll() { ListView_SetItemState(hwnd(), -1, LVIS_SELECTED, LVIS_SELECTED); }

void FileListView::SetSelected(int row, bool selected) {
  ListView_SetItemState(hwnd(), row, selected ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

std::vector<std::u16string> FileListView::SelectedNames() const {
  std::vector<std::u16string> names;
  for (int row = ListView_GetNextItem(hwnd(), -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(hwnd(), row, LVNI_SELECTED)) {
    // Skips a selected item with no row behind it.
    if (static_cast<std::size_t>(row) < rows_.size())
      names.push_back(rows_[static_cast<std::size_t>(row)][kNameColumn]);
  }
  return names;
}

void FileListView::SetColumnWidths(const std::array<int, kColumnCount>& widths) {
  for (int column = 0; column < kColumnCount; ++column) {
    // Any stored width below 24 becomes 24 before scaling (36 at 144 dpi).
    ListView_SetColumnWidth(hwnd(), column, Scale(std::max(widths[column], 24), Dpi()));
  }
}

std::array<int, kColumnCount> FileListView::ColumnWidths() const {
  std::array<int, kColumnCount> widths{};
  for (int column = 0; column < kColumnCount; ++column)
    widths[column] = Unscale(ListView_GetColumnWidth(hwnd(), column), Dpi());
  return widths;
}

Extent FileListView::MinSize() const { return {Scale(200, Dpi()), Scale(120, Dpi())}; }

bool FileListView::OnNotify(const NMHDR* header, LRESULT* result) {
  switch (header->code) {
    case LVN_COLUMNCLICK:
      // iSubItem is the index of the clicked column.
      SortByColumn(reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem);
      return true;
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
      // The high bit of GetKeyState is set while Ctrl is held down.
      if (key->wVKey == 'A' && (GetKeyState(VK_CONTROL) & 0x8000)) SelectAll();
      return true;
    }
    case NM_DBLCLK:
      if (onOpen) onOpen();
      return true;
    default:
      (void)result;
      return false;
  }
}

}  // namespace stratomat::win
