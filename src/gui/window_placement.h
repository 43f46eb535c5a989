#pragma once

#include <QRect>
#include <QSize>
#include <vector>

#include "ui/placement.h"

class QWidget;

namespace stratomat {

// The shared placement rules, in Qt's terms.
inline ScreenRect ToScreenRect(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }
inline QRect ToQRect(const ScreenRect& r) { return {r.left, r.top, r.width, r.height}; }

// The available areas of the screens attached now.
std::vector<ScreenRect> ScreenAreas();

// Puts a window at the rectangle stored for it, moved and shrunk onto a screen. Once
// the window manager has framed it, the frame is pulled onto the screen as well: a title
// bar above the screen's top, or buttons below its bottom, would be out of reach.
void PlaceWindow(QWidget* window, const QRect& stored);

// Gives a dialog the stored size (its own when none is stored), never larger than its
// screen, centred on its owner.
void PlaceDialog(QWidget* dialog, const QSize& stored);

}  // namespace stratomat
