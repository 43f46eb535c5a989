/*
 * Keeps one tooltip control for a window's child controls. Create makes the topmost popup owned by
 * the window and gives it the owner's font and a wrap width scaled to the owner's dpi. Set then
 * registers each control as a tool keyed by its window handle. Set does nothing until a Create has
 * succeeded.
 */
#include "win/tooltips.h"

#include <commctrl.h>

#include "win/dpi.h"
#include "win/wide_text.h"

namespace stratomat::win {

Tooltips::~Tooltips() {
  if (tips_) DestroyWindow(tips_);
}

bool Tooltips::Create(HWND owner) {
  owner_ = owner;
  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  if (!tips_) return false;
  // Long texts wrap; "\n" breaks a line.
  SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, Scale(480, DpiOf(owner)));
  // The tooltip takes the font the owner has at this moment, so the owner's font must be set
  // before Create.
  SendMessageW(tips_, WM_SETFONT, SendMessageW(owner, WM_GETFONT, 0, 0), FALSE);
  return true;
}

void Tooltips::Set(HWND control, const std::u16string& text) {
  if (!tips_) return;
  std::wstring wide = Wide(text);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // TTF_IDISHWND makes uId the control's handle instead of a rectangle. TTF_SUBCLASS lets the
  // tooltip watch the control's mouse messages itself, so the owner relays nothing.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = wide.data();
  // Deleting first makes a repeated Set replace the text instead of adding a second tool. An empty
  // text leaves the control with no tooltip at all.
  SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (!text.empty()) SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace stratomat::win
