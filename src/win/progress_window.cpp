/*
 * Shows a run's progress in a small popup with a count line, the current name, a bar and a cancel
 * button. Create builds the controls and fits the window's height to its layout. Draw copies a
 * RunProgress into the controls. The cancel button, Escape and the close box all go to
 * RequestCancel, and AskRunToStop passes the request on to the owner's onCancel_.
 */
#include "win/progress_window.h"

#include <algorithm>

#include "ui/window_texts.h"
#include "win/dpi.h"
#include "win/layout.h"
#include "win/wide_text.h"

namespace stratomat::win {
namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

}  // namespace

bool ProgressWindow::Create(HWND owner, std::function<void()> onCancel) {
  onCancel_ = std::move(onCancel);
  // The size given here is only a start; the window is resized to its contents below.
  if (!Window::Create(u"", kStyle, kExStyle, owner, 420, 130)) {
    return false;
  }
  countLabel_.Create(hwnd(), u"");
  nameLabel_.Create(hwnd(), u"");
  bar_.Create(hwnd());
  cancelButton_.Create(hwnd(), texts::kProgressCancel, false, IDCANCEL);
  cancelButton_.onClick = [this] { RequestCancel(); };
  ApplyFonts();
  // As tall as its contents in the fonts it got: a fixed height cut the button off.
  const Extent needed = Layout()->MinSize(dpi());
  RECT client;
  GetClientRect(hwnd(), &client);
  // Keeps at least the current client width, and takes exactly the height the layout needs.
  RECT frame{0, 0, std::max<LONG>(client.right, needed.width), needed.height};
  AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi());
  SetWindowPos(hwnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

std::unique_ptr<LayoutItem> ProgressWindow::Layout() {
  auto buttons = MakeRow();
  buttons->Add(Gap(), 1).Add(Item(cancelButton_));
  auto column = MakeColumn(6, 10);
  column->Add(Item(countLabel_)).Add(Item(nameLabel_)).Add(Item(bar_)).Add(std::move(buttons));
  return column;
}

void ProgressWindow::Relayout() {
  RECT client;
  GetClientRect(hwnd(), &client);
  Layout()->Place(client, dpi());
}

void ProgressWindow::Draw(const RunProgress& progress) {
  SetWindowTextW(hwnd(), Wide(progress.Title()).c_str());
  countLabel_.SetText(progress.CountLine());
  nameLabel_.SetText(progress.Name());
  // The range is set before the value, so the value is not clamped against the old range.
  bar_.SetRange(progress.BarMaximum());
  bar_.SetValue(progress.BarValue());
  cancelButton_.SetEnabled(progress.CanCancel());
}

void ProgressWindow::AskRunToStop() {
  if (onCancel_) onCancel_();
}

LRESULT ProgressWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Closing only asks the run to stop; the window stays up until its owner hides it.
  if (message == WM_CLOSE || (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && lParam == 0)) {
    RequestCancel();
    return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace stratomat::win
