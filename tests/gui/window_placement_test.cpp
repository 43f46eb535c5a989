/*
 * Checks PlaceOnScreens against a table of stored window rectangles and screen sets, one case per
 * situation.
 */
#include "gui/window_placement.h"

#include <gtest/gtest.h>

namespace stratomat {
namespace {

TEST(WindowPlacementTest, AWindowStaysWhileItsTopEdgeShowsAndOtherwiseMovesOntoTheNearestScreen) {
  const QRect left(0, 0, 1280, 1000);
  const QRect right(1280, 0, 1920, 1080);
  // Worked: with the second screen gone, x 2000 becomes 1280 - 600 = 680, so the right edge meets
  // the left screen's; far off to the right, x 9000 becomes 1280 + 1920 - 600 = 2600 on the second
  // screen.
  const struct {
    const char* situation;
    QRect stored;
    QList<QRect> screens;
    QRect placed;
  } cases[] = {
      {"on a screen", {64, 64, 600, 520}, {left}, {64, 64, 600, 520}},
      {"partly below the screen", {100, 800, 600, 520}, {left}, {100, 800, 600, 520}},
      {"on the second screen", {2000, 100, 600, 520}, {left, right}, {2000, 100, 600, 520}},
      {"the second screen is gone", {2000, 100, 600, 520}, {left}, {680, 100, 600, 520}},
      {"title bar above the screen", {64, -300, 600, 520}, {left}, {64, 0, 600, 520}},
      {"far away, nearest the second", {9000, 500, 600, 520}, {left, right}, {2600, 500, 600, 520}},
      {"larger than the screen", {5000, 5000, 2000, 1500}, {left}, {0, 0, 1280, 1000}},
      {"only a corner shows", {1250, 100, 600, 520}, {left}, {680, 100, 600, 520}},
      {"no screens known", {-5000, 0, 600, 520}, {}, {-5000, 0, 600, 520}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceOnScreens(c.stored, c.screens), c.placed) << c.situation;
  }
}

}  // namespace
}  // namespace stratomat
