/*
 * Builds and runs a modal window that shows a ready-made InventoryTable in a report-style list
 * view, with a summary label and a close button below it. Create fills the columns and rows once
 * from the table, and Relayout stacks the list, the summary and the button in a column each time
 * the base window lays it out. RunModal hands the done_ flag to ShowModal; the close button,
 * WM_CLOSE and an IDCANCEL command each end the loop by setting that flag. ShownLines reads the
 * list back as displayed, one string per row.
 */
#include "win/inventory_window.h"

#include <commctrl.h>

#include "ui/name_table.h"
#include "ui/preview_rows.h"
#include "win/dpi.h"
#include "win/layout.h"
#include "win/wide_text.h"

namespace stratomat::win {

bool InventoryWindow::Create(HWND owner, const InventoryTable& table) {
  // A failed base Create returns false before any child control exists.
  if (!Window::Create(texts::kInventoryTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                      WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, owner, 640, 420)) {
    return false;
  }
  // The list is made at zero size; its real place comes from Relayout.
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0, 0,
                          0, hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  for (int column = 0; column < kInventoryColumnCount; ++column) {
    const std::wstring caption = Wide(table.headings[static_cast<std::size_t>(column)]);
    LVCOLUMNW heading{};
    heading.mask = LVCF_TEXT | LVCF_FMT;
    // The files and entities columns hold counts, so they are right-aligned.
    heading.fmt = column == kInventoryFiles || column == kInventoryEntities ? LVCFMT_RIGHT : LVCFMT_LEFT;
    // LVCOLUMNW wants a non-const pointer; caption lives until the end of this iteration, past the
    // insert call.
    heading.pszText = const_cast<wchar_t*>(caption.c_str());
    ListView_InsertColumn(list_, column, &heading);
  }
  for (const auto& row : table.rows) {
    // The count before insertion is the new row's index, so each row is appended at the end.
    const int index = ListView_GetItemCount(list_);
    for (int column = 0; column < kInventoryColumnCount; ++column) {
      std::wstring text = Wide(row[static_cast<std::size_t>(column)]);
      // Column 0 creates the item and later columns set its subitems, so the column loop must
      // start at 0.
      if (column == 0) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = index;
        item.pszText = text.data();
        ListView_InsertItem(list_, &item);
      } else {
        ListView_SetItemText(list_, index, column, text.data());
      }
    }
  }
  // A copy is kept for SummaryText, which does not read the label back.
  summaryText_ = table.summary;
  summary_.Create(hwnd(), table.summary);
  closeButton_.Create(hwnd(), texts::kPreviewClose, true, IDCANCEL);
  // Only sets the flag that ShowModal watches; the window is not destroyed here.
  closeButton_.onClick = [this] { done_ = true; };
  ApplyFonts();
  // Widths are measured after ApplyFonts, since they depend on the font; each column fits its
  // header or widest cell, then is capped.
  for (int column = 0; column < kInventoryColumnCount; ++column) {
    ListView_SetColumnWidth(list_, column, LVSCW_AUTOSIZE_USEHEADER);
    // A name used in many places would push the counts out of sight.
    const int widest = Scale(240, dpi());
    if (ListView_GetColumnWidth(list_, column) > widest) ListView_SetColumnWidth(list_, column, widest);
  }
  return true;
}

std::vector<std::u16string> InventoryWindow::ShownLines() const {
  std::vector<std::u16string> lines;
  // A 512-character buffer is used for each cell, so longer text is cut short.
  for (int row = 0; row < ListView_GetItemCount(list_); ++row) {
    std::u16string line;
    for (int column = 0; column < kInventoryColumnCount; ++column) {
      wchar_t text[512] = {};
      ListView_GetItemText(list_, row, column, text, 512);
      // The separator goes only between cells, so three cells give "a|b|c".
      line += (column ? u"|" : u"") + FromWide(text);
    }
    lines.push_back(line);
  }
  return lines;
}

void InventoryWindow::Relayout() {
  // Layout can be asked for before Create has made the close button; nothing is placed until it
  // exists.
  if (!closeButton_.hwnd()) return;
  RECT client;
  GetClientRect(hwnd(), &client);
  auto buttons = MakeRow(6);
  buttons->Add(Gap(), 1).Add(Item(closeButton_));
  auto column = MakeColumn(6, 10);
  // The list has flex 1 and a minimum of 300 × 120, so it takes all spare height; the leading gap
  // in the button row pushes the button to the right.
  column->Add(Item(list_, 300, 120), 1).Add(Item(summary_)).Add(std::move(buttons));
  column->Place(client, dpi());
}

void InventoryWindow::RunModal(HWND owner) {
  Extent size;
  // Reset so that a second RunModal does not end at once.
  done_ = false;
  ShowModal(hwnd(), owner, closeButton_.hwnd(), size, done_);
}

LRESULT InventoryWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // An IDCANCEL command with no control handle, or WM_CLOSE, only sets done_ and is not passed on,
  // so the window stays until the modal loop ends.
  if (message == WM_CLOSE || (message == WM_COMMAND && lParam == 0 && LOWORD(wParam) == IDCANCEL)) {
    done_ = true;
    return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace stratomat::win
