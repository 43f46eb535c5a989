#include "gui/preview_dialog.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>
#include <iostream>

#include "gui/qt_text.h"

namespace stratomat {
namespace {

// A dry run's report over count drawings, each moving three layer pairs, one of them into
// a group of another scale, and leaving unused blocks out: a folder of 5,070 such files
// once held the window for 40 seconds.
RunReport ManyFiles(int count) {
  RunReport report;
  for (int i = 0; i < count; ++i) {
    FileResult file;
    file.name = u"図面" + ToText(QString::number(i)) + u".jww";
    file.status = i % 100 == 99 ? FileResult::ReadFailed : FileResult::WouldConvert;
    if (file.status == FileResult::ReadFailed) {
      file.cause = FailureCause::OfFailure(FailureReason::Of(FailureReason::Kind::Empty, ""));
    } else {
      file.moves = {{0x13, 0x25, 4, 1}, {0x00, 0x0E, 12, 0}, {0x21, 0x22, 1, 7}};
      file.warnings = {{1, 100, 2, 50}};
      file.dropped = {3, 40};
    }
    report.files.push_back(std::move(file));
  }
  return report;
}

TEST(PreviewDialogTest, ThousandsOfFilesAreShownWithinSecondsEveryLineThere) {
  constexpr int kFiles = 5070;
  const RunReport report = ManyFiles(kFiles);
  QElapsedTimer clock;
  clock.start();
  const PreviewTable table = MakePreviewTable(report);
  const qint64 tableMs = clock.restart();
  PreviewDialog dialog(table);
  const qint64 builtMs = clock.restart();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const qint64 shownMs = clock.elapsed();
  std::cout << "5,070 files: table " << tableMs << " ms, dialog built " << builtMs << " ms, shown " << shownMs
            << " ms\n";
  // Seconds before, under a loaded machine or a sanitizer build too.
  EXPECT_LT(tableMs + builtMs + shownMs, 8000);

  const QTreeWidget* rows = dialog.Rows();
  ASSERT_EQ(rows->topLevelItemCount(), kFiles);
  const QTreeWidgetItem* first = rows->topLevelItem(0);
  EXPECT_EQ(first->text(kPreviewName), QStringLiteral("図面0.jww"));
  ASSERT_EQ(first->childCount(), 5);  // three pairs, the scale and the unused blocks
  EXPECT_EQ(first->child(0)->text(kPreviewName), QStringLiteral("1-3 → 2-5"));
  // The scale's line runs across the row once its file is opened.
  QTreeWidgetItem* opened = rows->topLevelItem(0);
  opened->setExpanded(true);
  EXPECT_TRUE(opened->child(3)->isFirstColumnSpanned());
  EXPECT_TRUE(opened->child(4)->isFirstColumnSpanned());
  EXPECT_FALSE(opened->child(0)->isFirstColumnSpanned());
  EXPECT_FALSE(first->icon(kPreviewName).isNull()) << "a scale warning is marked";
  EXPECT_FALSE(rows->topLevelItem(99)->icon(kPreviewName).isNull()) << "a failure is marked";
  // The outcome column is as wide as its widest text, that of a failed file.
  const QFontMetrics metrics(rows->font());
  EXPECT_GE(rows->columnWidth(kPreviewOutcome),
            metrics.horizontalAdvance(rows->topLevelItem(99)->text(kPreviewOutcome)));
}

}  // namespace
}  // namespace stratomat
