#pragma once

#include <windows.h>

#include <string>

#include "win/controls.h"

namespace stratomat::win {

// A window of the program's own class. Messages reach HandleMessage; the notifications
// of child controls (WM_COMMAND, WM_NOTIFY) go on to the Control they came from, so
// window code never switches on a control's raw notification numbers.
class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND hwnd() const { return hwnd_; }
  // The Window behind one of the program's own windows; null for any other.
  static Window* From(HWND hwnd);
  UINT dpi() const;
  // The window's font, made for its monitor's dpi; given to every child control.
  HFONT font() const { return font_; }
  HFONT smallFont() const { return smallFont_; }

 protected:
  // A top-level window (owner may be null) or, with WS_CHILD in style, a child of owner.
  bool Create(const std::u16string& title, DWORD style, DWORD exStyle, HWND owner, int width, int height);
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // After the dpi changed (and at creation): fonts are new, sizes must be laid out again.
  virtual void Relayout() {}
  // Gives the window's font to every child, remaking the fonts for the current dpi, and
  // lays the window out again.
  void ApplyFonts();

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
  HFONT font_ = nullptr;
  HFONT smallFont_ = nullptr;
};

// Shows dialog centred on owner at size (96 dpi; 0 × 0 keeps its own), with the focus on
// focus, runs it modally until done, and hides it again; size becomes the size the user
// left it at.
void ShowModal(HWND dialog, HWND owner, HWND focus, Extent& size, const bool& done);

// Runs a modal loop for dialog until *done: the owner is disabled meanwhile, the keyboard
// works as in a dialog (Tab, Enter for IDOK, Escape for IDCANCEL, mnemonics).
void RunModal(HWND dialog, HWND owner, const bool& done);

// The program's loop: dialog keys in whichever top-level window has them.
int RunMessageLoop();

// Handles the message as dialog keyboard input for its top-level window; true when used.
bool HandleDialogKeys(MSG& message);

}  // namespace stratomat::win
