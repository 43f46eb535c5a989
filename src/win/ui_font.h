#pragma once

#include <windows.h>

#include <string>

namespace stratomat::win {

// The family the window draws Japanese in: the first of Yu Gothic UI, Meiryo UI and MS UI
// Gothic that is installed, else any family with Shift-JIS glyphs (under wine, the
// fontconfig fonts such as Noto Sans CJK JP), else the system's message font.
const std::wstring& JapaneseUiFamily();

// The window's font at a dpi: 9 points. `smaller` is the note's 11-pixel (at 96 dpi) font.
HFONT MakeUiFont(UINT dpi, bool smaller = false);

}  // namespace stratomat::win
