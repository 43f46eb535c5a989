#pragma once

#include <windows.h>

#include <vector>

namespace stratomat::win {

// A window's place as the settings file keeps it: its client area on the screen, which
// comes back exactly whatever frame the system draws around it.
struct Placement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The work area of every monitor (without task bars).
std::vector<RECT> WorkAreas();

// Places a top-level window so that its client area is `place`, moved onto a screen
// when it would lie on none.
void PlaceWindow(HWND hwnd, const Placement& place);

// The client area of the window's normal (not minimised or maximised) place.
Placement WindowPlace(HWND hwnd);

}  // namespace stratomat::win
