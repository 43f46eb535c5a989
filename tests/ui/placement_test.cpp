/*
 * Tests PlaceOnScreens, which keeps a stored window where it lies wholly on a screen and otherwise
 * shifts it onto the screen showing most of it, or the nearest one, shrinking it to fit. It also
 * tests CentreOn and FitSize, which size and centre dialogs.
 */
#include "ui/placement.h"

#include <gtest/gtest.h>

namespace stratomat {
namespace {

TEST(PlacementTest, AWindowStaysWhereItLiesWhollyOnAScreenAndIsOtherwisePulledOntoOne) {
  const ScreenRect left{0, 0, 1280, 1000};
  const ScreenRect right{1280, 0, 1920, 1080};
  const ScreenRect small{0, 0, 1024, 600};
  const struct {
    const char* situation;
    ScreenRect stored;
    std::vector<ScreenRect> screens;
    ScreenRect placed;
  } cases[] = {
      {"on a screen", {64, 64, 600, 520}, {left}, {64, 64, 600, 520}},
      {"on the second screen", {2000, 100, 600, 520}, {left, right}, {2000, 100, 600, 520}},
      {"partly below the screen: the buttons come back", {100, 800, 600, 520}, {left}, {100, 480, 600, 520}},
      {"saved on 1366 x 768, opened on 1024 x 600", {700, 240, 600, 520}, {small}, {424, 80, 600, 520}},
      {"the second screen is gone", {2000, 100, 600, 520}, {left}, {680, 100, 600, 520}},
      {"title bar above the screen", {64, -300, 600, 520}, {left}, {64, 0, 600, 520}},
      {"across two screens: onto the one showing more", {1000, 100, 600, 520}, {left, right}, {1280, 100, 600, 520}},
      {"far away, nearest the second", {9000, 500, 600, 520}, {left, right}, {2600, 500, 600, 520}},
      {"larger than the screen", {5000, 5000, 2000, 1500}, {left}, {0, 0, 1280, 1000}},
      {"no screens known", {-5000, 0, 600, 520}, {}, {-5000, 0, 600, 520}},
  };
  // For example, {700, 240} on 1024 x 600 ends at x 1024 - 600 = 424 and y 600 - 520 = 80. Across
  // two screens, 280 px show on the left one and 320 on the right one, so the window goes to x
  // 1280.
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceOnScreens(c.stored, c.screens), c.placed) << c.situation;
  }
}

TEST(PlacementTest, ADialogIsCentredOnItsOwnerAndNeverLargerThanTheScreen) {
  // Scale 1.5 on 1024 x 600 leaves Qt 682 x 400 logical pixels, less a panel.
  const ScreenRect scaled{0, 0, 682, 370};
  // The height 600 is cut to the screen's 370, and x is (682 - 497) / 2 = 92.5, rounded down to
  // 92. The second dialog, 200 x 100 centred on its owner's centre (400, 300), starts at (300,
  // 250).
  EXPECT_EQ(CentreOn({0, 0, 682, 370}, 497, 600, {scaled}), (ScreenRect{92, 0, 497, 370}));
  EXPECT_EQ(CentreOn({100, 100, 600, 400}, 200, 100, {{0, 0, 1280, 1000}}), (ScreenRect{300, 250, 200, 100}));
  EXPECT_EQ(FitSize(5000, 10, scaled), (ScreenRect{0, 0, 682, 10}));
}

}  // namespace
}  // namespace stratomat
