/*
 * Shows a dry run's table in a modal window over a virtual list view. Create flattens the table
 * into lines_, each file row followed by its indented children; it tells the list only how many
 * lines there are and then sets the column widths from a few measured texts. The list asks for
 * each cell as it draws, and HandleMessage answers from lines_. RunModal returns once Finish has
 * set done_: 変換 gives true, while the close button, Escape or the close box give false.
 */
#include "win/preview_window.h"

#include <commctrl.h>

#include <algorithm>

#include "win/dpi.h"
#include "win/layout.h"
#include "win/screen_areas.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

// Prefixed to the first cell of rows with a warning or a failure.
constexpr wchar_t kWarningMark[] = L"⚠ ";
constexpr wchar_t kFailedMark[] = L"✖ ";

// A line of the list as shown: the mark and the indent in its first cell.
PreviewWindow::Line LineOf(const PreviewRow& row, bool nested) {
  // Each cell is converted once here, so drawing only copies text.
  PreviewWindow::Line line;
  for (int column = 0; column < kPreviewColumnCount; ++column) {
    line[static_cast<std::size_t>(column)] = Wide(row.cells[static_cast<std::size_t>(column)]);
  }
  std::wstring& first = line[kPreviewName];
  if (row.warning) first = kWarningMark + first;
  // Applied after the warning mark and the indent after both: a nested row that warned and failed
  // reads as indent, failed mark, warning mark, then the name.
  if (row.failed) first = kFailedMark + first;
  if (nested) first = L"    " + first;
  return line;
}

// Of so many lines only the widest few by estimate are measured: the widest text is
// among them in any font a window uses.
constexpr std::size_t kMeasuredPerColumn = 24;

// A text's width in half-width characters: CJK and other wide letters count twice.
std::size_t EstimatedWidth(const std::wstring& text) {
  std::size_t width = 0;
  // Any code unit from 0x1100 up counts as 2, others 1: "AB" with two CJK letters estimates as 1 +
  // 1 + 2 + 2 = 6. The estimate only ranks lines for measuring.
  for (const wchar_t c : text) width += c >= 0x1100 ? 2 : 1;
  return width;
}

}  // namespace

bool PreviewWindow::Create(HWND owner, const PreviewTable& table) {
  // Returns false, with no controls made, when the window cannot be created.
  if (!Window::Create(texts::kPreviewTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                      WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, owner, 640, 400)) {
    return false;
  }
  // Kept so that Relayout can measure how the summary wraps at each width.
  summaryText_ = table.summary;
  for (const std::u16string& heading : table.headings) headings_.push_back(Wide(heading));
  summary_.Create(hwnd(), table.summary);
  // Without SS_CENTERIMAGE the static control can wrap the summary over several lines.
  SetWindowLongW(summary_.hwnd(), GWL_STYLE, (GetWindowLongW(summary_.hwnd(), GWL_STYLE) & ~SS_CENTERIMAGE));
  list_ = CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA, 0, 0, 0, 0,
      hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  for (int column = 0; column < kPreviewColumnCount; ++column) {
    const std::wstring caption = Wide(table.headings[static_cast<std::size_t>(column)]);
    LVCOLUMNW heading{};
    heading.mask = LVCF_TEXT | LVCF_FMT;
    // Columns from kPreviewDrawn onward are right-aligned; no widths are set here, because
    // FitColumns sets them.
    heading.fmt = column >= kPreviewDrawn ? LVCFMT_RIGHT : LVCFMT_LEFT;
    heading.pszText = const_cast<wchar_t*>(caption.c_str());
    ListView_InsertColumn(list_, column, &heading);
  }
  // Thousands of files: the list asks for the text of the lines it draws (it holds none
  // itself), so a preview of 5,070 files opens at once.
  for (const PreviewRow& row : table.rows) {
    // Children come right after their parent, so a list index is also an index into lines_.
    lines_.push_back(LineOf(row, false));
    for (const PreviewRow& child : row.children) lines_.push_back(LineOf(child, true));
  }
  // The count alone fills the list; LVSICF_NOINVALIDATEALL avoids repainting the whole list for
  // it.
  ListView_SetItemCountEx(list_, static_cast<int>(lines_.size()), LVSICF_NOINVALIDATEALL);
  convertButton_.Create(hwnd(), texts::kPreviewConvert);
  convertButton_.SetEnabled(table.canConvert);
  convertButton_.onClick = [this] { Finish(true); };
  closeButton_.Create(hwnd(), texts::kPreviewClose, true, IDCANCEL);
  closeButton_.onClick = [this] { Finish(false); };
  // Fonts come first: FitColumns measures with the list's current font.
  ApplyFonts();
  FitColumns();
  return true;
}

void PreviewWindow::FitColumns() {
  // The list's own font goes into the DC, so the widths match what it draws; the old font is put
  // back before the DC is released.
  HDC dc = GetDC(list_);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list_, WM_GETFONT, 0, 0)));
  // Measured here, as LVSCW_AUTOSIZE_USEHEADER would, which asks the list for every line.
  const auto extent = [dc](const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
  };
  for (int column = 0; column < kPreviewColumnCount; ++column) {
    const auto c = static_cast<std::size_t>(column);
    std::vector<std::pair<std::size_t, const std::wstring*>> longest;  // by estimated width
    longest.reserve(lines_.size());
    for (const Line& line : lines_) longest.emplace_back(EstimatedWidth(line[c]), &line[c]);
    // The sort is by estimate only, widest first; an empty preview leaves only the heading to set
    // the width.
    std::sort(longest.begin(), longest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The column is never narrower than its heading plus 16 scaled pixels.
    int widest = extent(headings_[c]) + Scale(16, dpi());
    // Lines repeat (each file's scale line, say): each text is measured once.
    std::vector<const std::wstring*> measured;
    for (const auto& [estimate, text] : longest) {
      // At most 24 distinct texts are measured per column; the estimate sorts out the rest.
      if (measured.size() == kMeasuredPerColumn) break;
      // A repeated text is skipped and does not use up one of the 24.
      if (std::any_of(measured.begin(), measured.end(), [&](const std::wstring* seen) { return *seen == *text; })) {
        continue;
      }
      measured.push_back(text);
      // Each measured text gets 12 scaled pixels of padding; the widest of these and the heading
      // wins.
      widest = std::max(widest, extent(*text) + Scale(12, dpi()));
    }
    ListView_SetColumnWidth(list_, column, widest);
  }
  SelectObject(dc, old);
  ReleaseDC(list_, dc);
}

std::vector<std::u16string> PreviewWindow::ShownLines() const {
  std::vector<std::u16string> lines;
  // Reading an owner-data list asks this window for each cell, so the texts come from lines_.
  const int count = ListView_GetItemCount(list_);
  for (int row = 0; row < count; ++row) {
    std::u16string line;
    for (int column = 0; column < kPreviewColumnCount; ++column) {
      wchar_t text[512] = {};
      ListView_GetItemText(list_, row, column, text, 512);
      // Cells are joined with '|'; each is read into a 512-character buffer and is cut short past
      // 511.
      line += (column ? u"|" : u"") + FromWide(text);
    }
    lines.push_back(line);
  }
  return lines;
}

void PreviewWindow::Relayout() {
  // Relayout can come during creation; until the last control exists there is nothing to place.
  if (!closeButton_.hwnd()) return;
  RECT client;
  GetClientRect(hwnd(), &client);
  const UINT d = dpi();
  // The summary's lines, wrapped to the width.
  HDC dc = GetDC(summary_.hwnd());
  HGDIOBJ old = SelectObject(dc, font());
  // Width available to the summary: the client width less 20 scaled pixels; DT_CALCRECT then sets
  // bottom to the wrapped height.
  RECT measured{0, 0, client.right - Scale(20, d), 0};
  const std::wstring text = Wide(summaryText_);
  DrawTextW(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(summary_.hwnd(), dc);
  auto buttons = MakeRow(6);
  buttons->Add(Gap(), 1).Add(Item(convertButton_)).Add(Item(closeButton_));
  auto column = MakeColumn(6, 10);
  // The summary's height goes back to 96-dpi units for the layout; the list needs at least 300 ×
  // 120 and takes the spare height.
  column->Add(Item(summary_, 0, Unscale(measured.bottom, d))).Add(Item(list_, 300, 120), 1).Add(std::move(buttons));
  column->Place(client, d);
}

void PreviewWindow::Finish(bool convert) {
  convert_ = convert;
  // done_ is the flag RunModal hands to ShowModal.
  done_ = true;
}

bool PreviewWindow::RunModal(HWND owner, Extent& size) {
  ShowModal(hwnd(), owner, closeButton_.hwnd(), size, done_);
  // convert_ is true only when the 変換 button ran Finish(true).
  return convert_;
}

LRESULT PreviewWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->hwndFrom == list_ && header->code == LVN_GETDISPINFOW) {
      auto* asked = reinterpret_cast<NMLVDISPINFOW*>(lParam);
      LVITEMW& item = asked->item;
      // The request is answered only for text, for a line and column inside lines_, and into a
      // buffer that has room.
      if ((item.mask & LVIF_TEXT) && item.iItem >= 0 && static_cast<std::size_t>(item.iItem) < lines_.size() &&
          item.iSubItem >= 0 && item.iSubItem < kPreviewColumnCount && item.cchTextMax > 0) {
        const std::wstring& text =
            lines_[static_cast<std::size_t>(item.iItem)][static_cast<std::size_t>(item.iSubItem)];
        // lstrcpynW cuts the text to fit the list's buffer, terminator included.
        lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
      }
      return 0;
    }
  }
  if (message == WM_CLOSE) {
    Finish(false);
    return 0;
  }
  // lParam 0: the command came from the keyboard, not a control; button clicks carry their handle
  // and go to the base class.
  if (message == WM_COMMAND && lParam == 0 && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)) {
    Finish(false);
    return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace stratomat::win
