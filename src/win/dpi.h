#pragma once

#include <windows.h>

// Every size in the window code is given at 96 dpi and scaled here, for the monitor the
// window is on.
namespace stratomat::win {

inline constexpr UINT kBaseDpi = 96;

// The dpi of the monitor hwnd is on (96 when unknown).
UINT DpiOf(HWND hwnd);

inline int Scale(int px96, UINT dpi) { return MulDiv(px96, static_cast<int>(dpi), kBaseDpi); }
inline int Unscale(int px, UINT dpi) { return MulDiv(px, kBaseDpi, static_cast<int>(dpi)); }

// Asks for per-monitor (v2) awareness when the manifest did not already.
void BecomeDpiAware();

}  // namespace stratomat::win
