/*
 * Finds the dpi that sizes are scaled by and sets the process's dpi awareness; DpiOf tries the
 * window, then the screen, then 96.
 */
#include "win/dpi.h"

namespace stratomat::win {

UINT DpiOf(HWND hwnd) {
  // A null hwnd or a failed lookup leaves 0, which falls through to the screen's dpi.
  const UINT dpi = hwnd ? GetDpiForWindow(hwnd) : 0;
  if (dpi != 0) return dpi;
  HDC screen = GetDC(nullptr);
  const int system = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return system > 0 ? static_cast<UINT>(system) : kBaseDpi;
}

void BecomeDpiAware() {
  // Tests start without the program's manifest.
  if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) SetProcessDPIAware();
}

}  // namespace stratomat::win
