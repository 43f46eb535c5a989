#include "gui/window_placement.h"

#include <algorithm>
#include <limits>

namespace stratomat {
namespace {

// How much of the top edge must show for the user to reach the title bar.
constexpr int kGripHeight = 24;
constexpr int kGripWidth = 100;

bool TopEdgeShows(const QRect& window, const QRect& screen) {
  const QRect grip(window.left(), window.top(), window.width(), kGripHeight);
  const QRect shown = grip.intersected(screen);
  return shown.height() == kGripHeight && shown.width() >= std::min(window.width(), kGripWidth);
}

// Squared distance from a point to a rectangle; 0 inside it.
long long DistanceSquared(const QPoint& point, const QRect& rect) {
  const long long dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
  const long long dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
  return dx * dx + dy * dy;
}

}  // namespace

QRect PlaceOnScreens(const QRect& stored, const QList<QRect>& screens) {
  if (screens.isEmpty()) return stored;
  for (const QRect& screen : screens) {
    if (TopEdgeShows(stored, screen)) return stored;
  }
  const QRect* nearest = &screens.front();
  long long best = std::numeric_limits<long long>::max();
  for (const QRect& screen : screens) {
    const long long distance = DistanceSquared(stored.center(), screen);
    if (distance < best) {
      best = distance;
      nearest = &screen;
    }
  }
  const int width = std::min(stored.width(), nearest->width());
  const int height = std::min(stored.height(), nearest->height());
  const int left = std::clamp(stored.left(), nearest->left(), nearest->left() + nearest->width() - width);
  const int top = std::clamp(stored.top(), nearest->top(), nearest->top() + nearest->height() - height);
  return QRect(left, top, width, height);
}

}  // namespace stratomat
