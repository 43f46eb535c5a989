#include "win/progress_window.h"

#include "win/dpi.h"
#include "win/layout.h"
#include "win/wide_text.h"
#include "ui/window_texts.h"

namespace stratomat::win {

bool ProgressWindow::Create(HWND owner, std::function<void()> onCancel) {
  onCancel_ = std::move(onCancel);
  if (!Window::Create(u"", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, owner, 420,
                      130)) {
    return false;
  }
  countLabel_.Create(hwnd(), u"");
  nameLabel_.Create(hwnd(), u"");
  bar_.Create(hwnd());
  cancelButton_.Create(hwnd(), texts::kProgressCancel, false, IDCANCEL);
  cancelButton_.onClick = [this] { RequestCancel(); };
  ApplyFonts();
  return true;
}

void ProgressWindow::Relayout() {
  RECT client;
  GetClientRect(hwnd(), &client);
  auto buttons = MakeRow();
  buttons->Add(Gap(), 1).Add(Item(cancelButton_));
  auto column = MakeColumn(6, 10);
  column->Add(Item(countLabel_)).Add(Item(nameLabel_)).Add(Item(bar_)).Add(std::move(buttons));
  column->Place(client, dpi());
}

void ProgressWindow::Reset(int total, bool preview) {
  preview_ = preview;
  SetWindowTextW(hwnd(), Wide(ProgressTitle(preview)).c_str());
  cancelButton_.SetEnabled(true);
  countText_ = ProgressPreparing(preview);
  countLabel_.SetText(countText_);
  nameLabel_.SetText(u"");
  bar_.SetRange(total);
  bar_.SetValue(0);
}

void ProgressWindow::ShowFile(int index, int total, const std::u16string& name) {
  if (cancelButton_.Enabled()) {
    countText_ = ProgressFileLine(preview_, index, total);
    countLabel_.SetText(countText_);
  }
  nameLabel_.SetText(name);
  bar_.SetRange(total);
  bar_.SetValue(index);
}

void ProgressWindow::RequestCancel() {
  if (!cancelButton_.Enabled()) return;
  cancelButton_.SetEnabled(false);
  countText_ = ProgressStopping(preview_);
  countLabel_.SetText(countText_);
  if (onCancel_) onCancel_();
}

LRESULT ProgressWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE || (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && lParam == 0)) {
    RequestCancel();
    return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace stratomat::win
