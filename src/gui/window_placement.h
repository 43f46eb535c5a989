#pragma once

#include <QList>
#include <QRect>

namespace stratomat {

// Where a window goes whose client rectangle was stored at the last close, given the
// available areas of the screens now attached. It stays where it was while the strip
// along its top edge, where the title bar is grabbed, still lies on a screen; otherwise
// it moves onto the screen nearest to it, shrunk where needed to fit inside.
QRect PlaceOnScreens(const QRect& stored, const QList<QRect>& screens);

}  // namespace stratomat
