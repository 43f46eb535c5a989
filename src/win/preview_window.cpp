#include "win/preview_window.h"

#include <commctrl.h>

#include <algorithm>

#include "win/dpi.h"
#include "win/layout.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

constexpr wchar_t kWarningMark[] = L"⚠ ";

// The list as a plain control for the layout.
class ListItem : public LayoutItem {
 public:
  explicit ListItem(HWND list) : list_(list) {}
  Extent MinSize(UINT dpi) const override { return {Scale(300, dpi), Scale(120, dpi)}; }
  void Place(const RECT& area, UINT) override {
    MoveWindow(list_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
  }

 private:
  HWND list_;
};

}  // namespace

bool PreviewWindow::Create(HWND owner, const PreviewContent& content) {
  if (!Window::Create(content.title, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                      WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, owner, 640, 400)) {
    return false;
  }
  summaryText_ = content.summary;
  summary_.Create(hwnd(), content.summary);
  SetWindowLongW(summary_.hwnd(), GWL_STYLE, (GetWindowLongW(summary_.hwnd(), GWL_STYLE) & ~SS_CENTERIMAGE));
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0,
                          0, 0, hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  for (std::size_t column = 0; column < content.columns.size(); ++column) {
    const std::wstring caption = Wide(content.columns[column]);
    LVCOLUMNW spec{};
    spec.mask = LVCF_TEXT | LVCF_FMT;
    spec.fmt = column >= 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    spec.pszText = const_cast<wchar_t*>(caption.c_str());
    ListView_InsertColumn(list_, static_cast<int>(column), &spec);
  }
  for (std::size_t row = 0; row < content.lines.size(); ++row) {
    const PreviewLine& line = content.lines[row];
    for (std::size_t column = 0; column < line.cells.size(); ++column) {
      std::wstring text = Wide(line.cells[column]);
      if (column == 0) {
        if (line.warning) text = kWarningMark + text;
        if (line.nested) text = L"    " + text;
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(row);
        item.pszText = text.data();
        ListView_InsertItem(list_, &item);
      } else {
        ListView_SetItemText(list_, static_cast<int>(row), static_cast<int>(column), text.data());
      }
    }
  }
  convertButton_.Create(hwnd(), content.convertCaption);
  convertButton_.SetEnabled(content.canConvert);
  convertButton_.onClick = [this] { Finish(true); };
  closeButton_.Create(hwnd(), content.closeCaption, true, IDCANCEL);
  closeButton_.onClick = [this] { Finish(false); };
  ApplyFonts();
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
  for (std::size_t column = 0; column < content.columns.size(); ++column) {
    ListView_SetColumnWidth(list_, static_cast<int>(column), LVSCW_AUTOSIZE_USEHEADER);
  }
  RECT ownerPlace;
  GetWindowRect(owner, &ownerPlace);
  RECT own;
  GetWindowRect(hwnd(), &own);
  SetWindowPos(hwnd(), nullptr, (ownerPlace.left + ownerPlace.right - (own.right - own.left)) / 2,
               (ownerPlace.top + ownerPlace.bottom - (own.bottom - own.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Relayout();
  return true;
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
  column->Add(Item(summary_, 0, Unscale(measured.bottom, d)))
      .Add(std::make_unique<ListItem>(list_), 1)
      .Add(std::move(buttons));
  column->Place(client, d);
}

void PreviewWindow::Finish(bool convert) {
  convert_ = convert;
  done_ = true;
}

bool PreviewWindow::RunModal(HWND owner) {
  ShowWindow(hwnd(), SW_SHOW);
  SetFocus(closeButton_.hwnd());
  win::RunModal(hwnd(), owner, done_);
  ShowWindow(hwnd(), SW_HIDE);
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
