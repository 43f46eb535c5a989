#include <gtest/gtest.h>

#include <string>

#include "support/one_line_drawings.h"
#include "win/inventory_window.h"
#include "win/main_window_fixture.h"
#include "win/wide_text.h"

namespace stratomat::win::testing {
namespace {

// レイヤ名一覧 over many files: they are read off the window's thread, the window
// answering meanwhile and telling how far the reading is; the list comes when all are read.
TEST_F(MainWindowTest, TheNamesListIsReadOffTheWindowsThreadAndShownWhenDone) {
  StoreFoldersAndRule({2, 5});
  for (int i = 0; i < 200; ++i) {
    stratomat::testing::WriteJwwWithNamedLayers(src_ / ("d" + std::to_string(i) + ".jww"),
                                                {{0x0F, i % 2 ? u"寸法" : u"壁"}});
  }
  auto window = Start();
  window->fileList().SelectAll();
  Click(window->inventoryButton());
  // Nothing is read on the window's thread: the click returns at once.
  EXPECT_TRUE(window->ReadingInventory());
  EXPECT_FALSE(window->inventoryButton().Enabled()) << "one reading at a time";
  EXPECT_EQ(window->statusLine().Status().rfind(u"レイヤ名を読み込んでいます（", 0), 0u);

  std::vector<std::u16string> lines;
  std::u16string summary;
  std::function<void()> answer = [&] {
    HWND found = FindWindowW(nullptr, Wide(texts::kInventoryTitle).c_str());
    auto* inventory = found ? dynamic_cast<InventoryWindow*>(Window::From(found)) : nullptr;
    if (!inventory) return Soon(answer);
    lines = inventory->ShownLines();
    summary = inventory->SummaryText();
    Click(inventory->closeButton());
  };
  Soon(answer);
  ASSERT_TRUE(PumpUntil([&] { return !summary.empty(); }));
  std::vector<std::u16string> layerNames;
  for (const std::u16string& line : lines) {
    if (line.find(u"|レイヤ|") != std::u16string::npos) layerNames.push_back(line.substr(0, line.find(u'|')));
  }
  EXPECT_EQ(layerNames, (std::vector<std::u16string>{u"壁", u"寸法"}));
  EXPECT_EQ(summary.rfind(u"200個のファイルに", 0), 0u);
  EXPECT_TRUE(window->inventoryButton().Enabled());
}

// Closing the window while the names are read stops the reading; no list comes after.
TEST_F(MainWindowTest, ClosingWhileTheNamesAreReadShowsNoList) {
  StoreFoldersAndRule({2, 5});
  for (int i = 0; i < 200; ++i) stratomat::testing::WriteJww(src_ / ("d" + std::to_string(i) + ".jww"));
  auto window = Start();
  window->fileList().SelectAll();
  Click(window->inventoryButton());
  ASSERT_TRUE(window->ReadingInventory());
  SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
  Pump(200);
  EXPECT_EQ(FindWindowW(nullptr, Wide(texts::kInventoryTitle).c_str()), nullptr);
  window.reset();
  Pump(50);
  EXPECT_EQ(FindWindowW(nullptr, Wide(texts::kInventoryTitle).c_str()), nullptr);
}

}  // namespace
}  // namespace stratomat::win::testing
