#pragma once

#include <windows.h>

#include <string>

namespace stratomat::win {

// The tooltips of one window's controls.
class Tooltips {
 public:
  ~Tooltips();
  bool Create(HWND owner);
  // Sets (or replaces) the text shown while the mouse rests on control.
  void Set(HWND control, const std::u16string& text);

 private:
  HWND owner_ = nullptr;
  HWND tips_ = nullptr;
};

}  // namespace stratomat::win
