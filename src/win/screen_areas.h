#pragma once

#include <windows.h>

#include <vector>

#include "ui/placement.h"

namespace stratomat::win {

// The available area of every monitor (without task bars), in physical pixels.
std::vector<ScreenRect> WorkAreas();

// Places a top-level window so that its client area is `place` (as the settings file
// keeps it: the frame the system draws around it may differ), moved onto a screen when it
// would lie on none.
void PlaceWindow(HWND hwnd, const ScreenRect& place);

// The client area of the window's normal (not minimised or maximised) place.
ScreenRect WindowPlace(HWND hwnd);

// A dialog of the given frame size centred on its owner, wholly on a screen.
void PlaceCentred(HWND dialog, HWND owner, int width, int height);

}  // namespace stratomat::win
