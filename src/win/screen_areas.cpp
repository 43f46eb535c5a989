/*
 * Converts between the client rectangles the program stores and the frame rectangles the system
 * positions, and keeps windows on the monitors' work areas. WorkAreas gathers one rectangle per
 * monitor through an enumeration callback that appends to a vector passed in the LPARAM.
 * PlaceWindow widens a client rectangle by the frame margins for the window's styles and DPI, then
 * moves the result onto those areas. WindowPlace reverses this from the window's normal position.
 */
#include "win/screen_areas.h"

#include "win/dpi.h"

namespace stratomat::win {
namespace {

// Adds the monitor's work area as left, top, width, height. A monitor whose info cannot be read is
// skipped, and returning TRUE keeps the enumeration going.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& work = info.rcWork;
    reinterpret_cast<std::vector<ScreenRect>*>(areas)->push_back(
        {work.left, work.top, work.right - work.left, work.bottom - work.top});
  }
  return TRUE;
}

// What the frame adds on each side of the client area.
RECT FrameMargins(HWND hwnd) {
  // Starting from an empty rectangle leaves negative left and top and positive right and bottom,
  // for example {-8, -31, 8, 8}.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)), DpiOf(hwnd));
  return frame;
}

// Adding the negative left and top moves the corner outward. With margins {-8, -31, 8, 8}, a
// client at (100, 100) sized 800 × 600 becomes a frame at (92, 69) sized 816 × 639.
ScreenRect FrameOf(const ScreenRect& client, const RECT& margins) {
  return {client.left + margins.left, client.top + margins.top, client.width + margins.right - margins.left,
          client.height + margins.bottom - margins.top};
}

// Exact inverse of FrameOf with the same margins, so a frame from FrameOf converts back to its
// client rectangle.
ScreenRect ClientOf(const ScreenRect& frame, const RECT& margins) {
  return {frame.left - margins.left, frame.top - margins.top, frame.width - (margins.right - margins.left),
          frame.height - (margins.bottom - margins.top)};
}

}  // namespace

std::vector<ScreenRect> WorkAreas() {
  std::vector<ScreenRect> areas;
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

void PlaceWindow(HWND hwnd, const ScreenRect& place) {
  const RECT margins = FrameMargins(hwnd);
  // The whole frame goes on a screen, title bar included.
  const ScreenRect frame = PlaceOnScreens(FrameOf(place, margins), WorkAreas());
  SetWindowPos(hwnd, nullptr, frame.left, frame.top, frame.width, frame.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

ScreenRect WindowPlace(HWND hwnd) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  // rcNormalPosition is used so that a minimised or maximised window still reports its restored
  // place.
  GetWindowPlacement(hwnd, &placement);
  const RECT& frame = placement.rcNormalPosition;
  return ClientOf({frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top}, FrameMargins(hwnd));
}

void PlaceCentred(HWND dialog, HWND owner, int width, int height) {
  RECT around{};
  GetWindowRect(owner, &around);
  const ScreenRect placed = CentreOn({around.left, around.top, around.right - around.left, around.bottom - around.top},
                                     width, height, WorkAreas());
  SetWindowPos(dialog, nullptr, placed.left, placed.top, placed.width, placed.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace stratomat::win
