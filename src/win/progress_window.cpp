#include "win/progress_window.h"

#include "util/text.h"
#include "win/dpi.h"
#include "win/layout.h"
#include "win/pending_texts.h"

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
  cancelButton_.Create(hwnd(), pending::kCancel, false, IDCANCEL);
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
  SetWindowTextW(hwnd(), preview ? L"プレビュー中" : L"変換中");
  cancelButton_.SetEnabled(true);
  countText_ = preview ? u"プレビューの準備をしています" : u"変換の準備をしています";
  countLabel_.SetText(countText_);
  nameLabel_.SetText(u"");
  bar_.SetRange(total);
  bar_.SetValue(0);
}

void ProgressWindow::ShowFile(int index, int total, const std::u16string& name) {
  if (cancelButton_.Enabled()) {
    countText_ = IntToText(index + 1) + u"／" + IntToText(total) +
                 (preview_ ? u" 個目のファイルを調べています（書き込みません）" : u" 個目のファイルを変換しています");
    countLabel_.SetText(countText_);
  }
  nameLabel_.SetText(name);
  bar_.SetRange(total);
  bar_.SetValue(index);
}

void ProgressWindow::RequestCancel() {
  if (!cancelButton_.Enabled()) return;
  cancelButton_.SetEnabled(false);
  countText_ = preview_ ? u"中止しています。今のファイルを調べ終わると止まります"
                        : u"中止しています。今のファイルの変換が終わると止まります";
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
