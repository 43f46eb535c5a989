#include "ui/placement.h"

#include <algorithm>
#include <limits>

namespace stratomat {
namespace {

long long Overlap(const ScreenRect& a, const ScreenRect& b) {
  const long long w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
  const long long h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

bool Inside(const ScreenRect& window, const ScreenRect& screen) {
  return window.left >= screen.left && window.top >= screen.top &&
         window.left + window.width <= screen.left + screen.width &&
         window.top + window.height <= screen.top + screen.height;
}

// Squared distance from the window's centre to the screen; 0 inside it.
long long Distance(const ScreenRect& window, const ScreenRect& screen) {
  const long long x = window.left + window.width / 2;
  const long long y = window.top + window.height / 2;
  const long long dx = std::max({screen.left - x, 0LL, x - (screen.left + screen.width - 1)});
  const long long dy = std::max({screen.top - y, 0LL, y - (screen.top + screen.height - 1)});
  return dx * dx + dy * dy;
}

}  // namespace

ScreenRect PlaceOnScreens(const ScreenRect& stored, const std::vector<ScreenRect>& screens) {
  if (screens.empty()) return stored;
  for (const ScreenRect& screen : screens) {
    if (Inside(stored, screen)) return stored;
  }
  const ScreenRect* best = &screens.front();
  long long mostShown = -1, nearest = std::numeric_limits<long long>::max();
  for (const ScreenRect& screen : screens) {
    const long long shown = Overlap(stored, screen);
    const long long distance = Distance(stored, screen);
    if (shown > mostShown || (shown == 0 && mostShown == 0 && distance < nearest)) {
      best = &screen;
      mostShown = shown;
      nearest = distance;
    }
  }
  ScreenRect placed = FitSize(stored.width, stored.height, *best);
  placed.left = std::clamp(stored.left, best->left, best->left + best->width - placed.width);
  placed.top = std::clamp(stored.top, best->top, best->top + best->height - placed.height);
  return placed;
}

ScreenRect FitSize(int width, int height, const ScreenRect& screen) {
  return {screen.left, screen.top, std::clamp(width, 1, std::max(1, screen.width)),
          std::clamp(height, 1, std::max(1, screen.height))};
}

ScreenRect CentreOn(const ScreenRect& owner, int width, int height, const std::vector<ScreenRect>& screens) {
  const ScreenRect centred{owner.left + (owner.width - width) / 2, owner.top + (owner.height - height) / 2, width,
                           height};
  return PlaceOnScreens(centred, screens);
}

}  // namespace stratomat
