#include "win/screen_areas.h"

#include "win/dpi.h"

namespace stratomat::win {
namespace {

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<RECT>*>(areas)->push_back(info.rcWork);
  return TRUE;
}

// What the frame adds on each side of the client area.
RECT FrameMargins(HWND hwnd) {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)), DpiOf(hwnd));
  return frame;
}

}  // namespace

std::vector<RECT> WorkAreas() {
  std::vector<RECT> areas;
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

void PlaceWindow(HWND hwnd, const Placement& place) {
  const RECT margins = FrameMargins(hwnd);
  SetWindowPos(hwnd, nullptr, place.left + margins.left, place.top + margins.top,
               place.width + margins.right - margins.left, place.height + margins.bottom - margins.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

Placement WindowPlace(HWND hwnd) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(hwnd, &placement);
  const RECT frame = placement.rcNormalPosition;
  const RECT margins = FrameMargins(hwnd);
  return {frame.left - margins.left, frame.top - margins.top, (frame.right - frame.left) - (margins.right - margins.left),
          (frame.bottom - frame.top) - (margins.bottom - margins.top)};
}

}  // namespace stratomat::win
