#pragma once

#include <vector>

namespace stratomat {

// A rectangle on the desktop in the toolkit's own units (Qt's logical pixels, Win32's
// physical ones).
struct ScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// Where a window goes whose rectangle was stored at the last close, given the available
// areas of the screens now attached: it stays where it was when it lies wholly on a
// screen; otherwise it moves onto the screen that shows most of it (the nearest when
// none does), shrunk where needed, so that no button is out of reach.
ScreenRect PlaceOnScreens(const ScreenRect& stored, const std::vector<ScreenRect>& screens);

// A window's size, never larger than the screen's available area.
ScreenRect FitSize(int width, int height, const ScreenRect& screen);

// A dialog of the given size centred on its owner, wholly on the owner's screen.
ScreenRect CentreOn(const ScreenRect& owner, int width, int height, const std::vector<ScreenRect>& screens);

}  // namespace stratomat
