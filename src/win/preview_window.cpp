#include "win/preview_window.h"

#include <commctrl.h>

#include <algorithm>

#include "win/dpi.h"
#include "win/layout.h"
#include "win/screen_areas.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

constexpr wchar_t kWarningMark[] = L"⚠ ";
constexpr wchar_t kFailedMark[] = L"✖ ";

}  // namespace

namespace {

void AddLine(HWND list, const PreviewRow& row, bool nested) {
  const int index = ListView_GetItemCount(list);
  for (int column = 0; column < kPreviewColumnCount; ++column) {
    std::wstring text = Wide(row.cells[static_cast<std::size_t>(column)]);
    if (column == 0) {
      if (row.warning) text = kWarningMark + text;
      if (row.failed) text = kFailedMark + text;
      if (nested) text = L"    " + text;
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = index;
      item.pszText = text.data();
      ListView_InsertItem(list, &item);
    } else {
      ListView_SetItemText(list, index, column, text.data());
    }
  }
}
}  // namespace

bool PreviewWindow::Create(HWND owner, const PreviewTable& table) {
  if (!Window::Create(texts::kPreviewTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                      WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, owner, 640, 400)) {
    return false;
  }
  summaryText_ = table.summary;
  summary_.Create(hwnd(), table.summary);
  SetWindowLongW(summary_.hwnd(), GWL_STYLE, (GetWindowLongW(summary_.hwnd(), GWL_STYLE) & ~SS_CENTERIMAGE));
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0, 0,
                          0, hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  for (int column = 0; column < kPreviewColumnCount; ++column) {
    const std::wstring caption = Wide(table.headings[static_cast<std::size_t>(column)]);
    LVCOLUMNW heading{};
    heading.mask = LVCF_TEXT | LVCF_FMT;
    heading.fmt = column >= kPreviewDrawn ? LVCFMT_RIGHT : LVCFMT_LEFT;
    heading.pszText = const_cast<wchar_t*>(caption.c_str());
    ListView_InsertColumn(list_, column, &heading);
  }
  for (const PreviewRow& row : table.rows) {
    AddLine(list_, row, false);
    for (const PreviewRow& child : row.children) AddLine(list_, child, true);
  }
  convertButton_.Create(hwnd(), texts::kPreviewConvert);
  convertButton_.SetEnabled(table.canConvert);
  convertButton_.onClick = [this] { Finish(true); };
  closeButton_.Create(hwnd(), texts::kPreviewClose, true, IDCANCEL);
  closeButton_.onClick = [this] { Finish(false); };
  ApplyFonts();
  for (int column = 0; column < kPreviewColumnCount; ++column) {
    ListView_SetColumnWidth(list_, column, LVSCW_AUTOSIZE_USEHEADER);
  }
  return true;
}

std::vector<std::u16string> PreviewWindow::ShownLines() const {
  std::vector<std::u16string> lines;
  const int count = ListView_GetItemCount(list_);
  for (int row = 0; row < count; ++row) {
    std::u16string line;
    for (int column = 0; column < kPreviewColumnCount; ++column) {
      wchar_t text[512] = {};
      ListView_GetItemText(list_, row, column, text, 512);
      line += (column ? u"|" : u"") + FromWide(text);
    }
    lines.push_back(line);
  }
  return lines;
}

void PreviewWindow::Relayout() {
  if (!closeButton_.hwnd()) return;
  RECT client;
  GetClientRect(hwnd(), &client);
  const UINT d = dpi();
  // The summary's lines, wrapped to the width.
  HDC dc = GetDC(summary_.hwnd());
  HGDIOBJ old = SelectObject(dc, font());
  RECT measured{0, 0, client.right - Scale(20, d), 0};
  const std::wstring text = Wide(summaryText_);
  DrawTextW(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(summary_.hwnd(), dc);
  auto buttons = MakeRow(6);
  buttons->Add(Gap(), 1).Add(Item(convertButton_)).Add(Item(closeButton_));
  auto column = MakeColumn(6, 10);
  column->Add(Item(summary_, 0, Unscale(measured.bottom, d))).Add(Item(list_, 300, 120), 1).Add(std::move(buttons));
  column->Place(client, d);
}

void PreviewWindow::Finish(bool convert) {
  convert_ = convert;
  done_ = true;
}

bool PreviewWindow::RunModal(HWND owner, Extent& size) {
  ShowModal(hwnd(), owner, closeButton_.hwnd(), size, done_);
  return convert_;
}

LRESULT PreviewWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    Finish(false);
    return 0;
  }
  if (message == WM_COMMAND && lParam == 0 && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)) {
    Finish(false);
    return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace stratomat::win
