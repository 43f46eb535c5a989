#include <gtest/gtest.h>

#include <QTimer>

#include "gui/inventory_dialog.h"
#include "gui/main_window_fixture.h"
#include "support/one_line_drawings.h"

namespace stratomat {
namespace {

using namespace testing;

// レイヤ名一覧 over many files: they are read off the window's thread, the window
// answering meanwhile and telling how far the reading is; the list comes when all are read.
TEST_F(MainWindowTest, TheNamesListIsReadOffTheWindowsThreadAndShownWhenDone) {
  StoreFoldersAndRule({2, 5});
  QStringList names;
  for (int i = 0; i < 200; ++i) {
    const std::string name = "d" + std::to_string(i) + ".jww";
    WriteJwwWithNamedLayers(src_ / name, {{0x0F, i % 2 ? u"寸法" : u"壁"}});
    names << QString::fromStdString(name);
  }
  auto window = Start();
  Select(*window, names);

  ModalAnswerer answerer;
  int rows = -1;
  QStringList layerNames;
  QString summary;
  answerer.OnOtherModal([&](QWidget* modal) {
    auto* inventory = qobject_cast<InventoryDialog*>(modal);
    ASSERT_NE(inventory, nullptr);
    rows = inventory->Rows()->topLevelItemCount();
    for (int i = 0; i < rows; ++i) {
      const QTreeWidgetItem* item = inventory->Rows()->topLevelItem(i);
      if (item->text(kInventoryKind) == QStringLiteral("レイヤ")) layerNames << item->text(kInventoryName);
    }
    summary = inventory->Summary()->text();
    inventory->reject();
  });
  bool timerFired = false;
  QTimer::singleShot(0, window.get(), [&] { timerFired = true; });
  QTest::mouseClick(window->InventoryButton(), Qt::LeftButton);
  // Nothing is read on the window's thread: the click returns at once.
  EXPECT_TRUE(window->ReadingInventory());
  EXPECT_FALSE(window->InventoryButton()->isEnabled()) << "one reading at a time";
  EXPECT_TRUE(Status(*window).startsWith(QStringLiteral("レイヤ名を読み込んでいます（")))
      << Status(*window).toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return rows >= 0; }, 10 * kPollDeadlineMs));
  EXPECT_TRUE(timerFired);
  EXPECT_EQ(layerNames, (QStringList{QStringLiteral("壁"), QStringLiteral("寸法")}));
  EXPECT_TRUE(summary.startsWith(QStringLiteral("200個のファイルに"))) << summary.toStdString();
  EXPECT_TRUE(window->InventoryButton()->isEnabled());
  EXPECT_FALSE(Status(*window).startsWith(QStringLiteral("レイヤ名を読み込んでいます")));
}

// Closing the window while the names are read stops the reading; no list comes after.
TEST_F(MainWindowTest, ClosingWhileTheNamesAreReadShowsNoList) {
  StoreFoldersAndRule({2, 5});
  QStringList names;
  for (int i = 0; i < 200; ++i) {
    const std::string name = "d" + std::to_string(i) + ".jww";
    WriteJww(src_ / name);
    names << QString::fromStdString(name);
  }
  auto window = Start();
  Select(*window, names);
  ModalAnswerer answerer;
  bool listShown = false;
  answerer.OnOtherModal([&](QWidget* modal) {
    listShown = true;
    static_cast<QDialog*>(modal)->reject();
  });
  QTest::mouseClick(window->InventoryButton(), Qt::LeftButton);
  ASSERT_TRUE(window->ReadingInventory());
  window->close();
  QTest::qWait(200);
  EXPECT_FALSE(listShown);
  window.reset();  // the reading, if still going, ends with the window
  QTest::qWait(50);
  EXPECT_FALSE(listShown);
}

}  // namespace
}  // namespace stratomat
