/*
 * Tests FolderTree over a temporary folder that holds a/b/c and other. A program selection through
 * SetSelectFolder expands the branches and moves the current row, but neither sets SelectFolder
 * nor emits SelectFolderChanged. A user selection through the view does both. RevealFolder opens a
 * folder at the top with nothing selected. Because the file-system model lists folders in the
 * background, most tests wait with qWaitFor. They then check the scroll position, late arrivals,
 * natural sort order and requests that change nothing.
 */
#include "gui/folder_tree.h"

#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QDir>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "gui/gui_test_support.h"
#include "gui/qt_text.h"
#include "support/test_support.h"
#include "ui/file_rows.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

class FolderTreeTest : public ::testing::Test {
 protected:
  // The tree is shown so that visualRect, indexAt and geometry report positions that have been
  // laid out.
  FolderTreeTest() {
    fs::create_directories(dir_.path() / "a" / "b" / "c");
    fs::create_directories(dir_.path() / "other");
    tree_.SetRootFolder(QString());
    tree_.show();
  }
  QString Current() const { return tree_.PathOf(tree_.view()->currentIndex()); }
  // Selects the folder as the user does, through the view's selection.
  void UserSelects(const fs::path& path) { tree_.view()->setCurrentIndex(tree_.IndexOf(Q(path))); }
  // The names of the rows below a folder, in the order the view shows them.
  QStringList RowsBelow(const fs::path& folder) const {
    const QModelIndex parent = tree_.IndexOf(Q(folder));
    QStringList names;
    for (int row = 0; row < tree_.view()->model()->rowCount(parent); ++row) {
      names << tree_.view()->model()->index(row, 0, parent).data().toString();
    }
    return names;
  }
  QFileSystemModel* FileSystem() const {
    // The view's model is a proxy, and the file-system model sits behind it as its source model.
    return qobject_cast<QFileSystemModel*>(static_cast<QAbstractProxyModel*>(tree_.view()->model())->sourceModel());
  }

  TempDir dir_;
  FolderTree tree_;
};

TEST_F(FolderTreeTest, ProgramSelectionOpensTheBranchesButIsNotReported) {
  QSignalSpy reported(&tree_, &FolderTree::SelectFolderChanged);
  const fs::path deep = dir_.path() / "a" / "b" / "c";
  tree_.SetSelectFolder(Q(deep));

  EXPECT_EQ(Current(), Q(deep));
  EXPECT_TRUE(tree_.view()->isExpanded(tree_.IndexOf(Q(dir_.path() / "a" / "b"))));
  EXPECT_TRUE(tree_.view()->isExpanded(tree_.IndexOf(Q(dir_.path()))));
  // The row moved, but the program's choice is not reported as the user's folder.
  EXPECT_TRUE(tree_.SelectFolder().isEmpty());
  EXPECT_EQ(reported.count(), 0);
}

TEST_F(FolderTreeTest, ProgramSelectionStaysInViewWhileFoldersArrive) {
  tree_.resize(200, 120);
  QSignalSpy loaded(FileSystem(), &QFileSystemModel::directoryLoaded);
  const fs::path deep = dir_.path() / "a" / "b" / "c";
  tree_.SetSelectFolder(Q(deep));
  // The temporary folder holds many folders that load after the selection was made.
  const QString tempFolder = Q(dir_.path().parent_path());
  ASSERT_TRUE(QTest::qWaitFor([&] {
    for (const QList<QVariant>& args : loaded) {
      if (args.value(0).toString() == tempFolder) return true;
    }
    return false;
  }));
  // The extra 100 ms gives the view time to lay out the rows that arrived.
  QTest::qWait(100);
  const QRect shown = tree_.view()->visualRect(tree_.IndexOf(Q(deep)));
  // The selected row must lie wholly inside the viewport, so it stayed scrolled into view.
  EXPECT_GE(shown.top(), 0);
  EXPECT_LE(shown.bottom(), tree_.view()->viewport()->height());
}

TEST_F(FolderTreeTest, RevealedFolderIsOpenAtTheTopWithNothingSelected) {
  tree_.resize(200, 120);
  QSignalSpy loaded(FileSystem(), &QFileSystemModel::directoryLoaded);
  tree_.RevealFolder(Q(dir_.path() / "a"));
  // At least two rows, "a" and "other", means the test folder has been listed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return tree_.view()->model()->rowCount(tree_.IndexOf(Q(dir_.path()))) >= 2; }));
  const QPersistentModelIndex a = tree_.IndexOf(Q(dir_.path() / "a"));
  EXPECT_TRUE(tree_.view()->isExpanded(a));
  // Folders of the temporary folder keep arriving (other tests make them); the tree
  // scrolls back each time they settle.
  EXPECT_TRUE(QTest::qWaitFor([&] { return tree_.view()->visualRect(a).top() == 0; }, 5000))
      << tree_.view()->visualRect(a).top();
  EXPECT_TRUE(tree_.view()->selectionModel()->selectedIndexes().isEmpty());
  EXPECT_TRUE(tree_.SelectFolder().isEmpty());
}

TEST_F(FolderTreeTest, TheRowAtTheTopStaysWhenFoldersAppearOrVanishAboveIt) {
  const fs::path parent = dir_.path() / "many";
  // Thirty folders, f10 to f39, give enough rows to scroll.
  for (int n = 10; n < 40; ++n) fs::create_directories(parent / ("f" + std::to_string(n)));
  tree_.resize(200, 150);
  tree_.RevealFolder(Q(parent));
  ASSERT_TRUE(QTest::qWaitFor([&] { return RowsBelow(parent).size() == 30; }));
  QTest::qWait(100);
  // The user scrolls into the folders; the tree is theirs from now on.
  QScrollBar* bar = tree_.view()->verticalScrollBar();
  // Twelve single steps move the top row into the f folders; the assertion after them checks this.
  for (int step = 0; step < 12; ++step) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  const QString top = tree_.PathOf(tree_.view()->indexAt(QPoint(1, 1)));
  ASSERT_TRUE(top.contains(QStringLiteral("/many/f"))) << top.toStdString();

  // f00 sorts before every f10 to f39, so it appears or vanishes above the row at the top.
  for (const bool appear : {true, false}) {
    SCOPED_TRACE(appear ? "a folder appears above" : "a folder vanishes above");
    if (appear) {
      fs::create_directories(parent / "f00");
    } else {
      fs::remove(parent / "f00");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return RowsBelow(parent).contains("f00") == appear; }, 5000));
    // The tree puts the row back once the new rows are laid out, later on a loaded machine.
    auto at_top = [&] { return tree_.PathOf(tree_.view()->indexAt(QPoint(1, 1))); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return at_top() == top; }, 2000))
        << at_top().toStdString() << " instead of " << top.toStdString();
  }
}

// The file-system model lists a branch off the window's thread and watches it: a folder
// made while the branch was closed is there when it is opened again.
TEST_F(FolderTreeTest, AFolderMadeWhileItsBranchWasClosedIsThereWhenItOpensAgain) {
  const fs::path a = dir_.path() / "a";
  tree_.RevealFolder(Q(a));
  ASSERT_TRUE(QTest::qWaitFor([&] { return RowsBelow(a) == QStringList{"b"}; }));
  // The branch is collapsed before the folder is made, so the folder only appears through the
  // model watching the branch.
  tree_.view()->collapse(tree_.IndexOf(Q(a)));
  fs::create_directories(a / "new");
  tree_.view()->expand(tree_.IndexOf(Q(a)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return RowsBelow(a) == (QStringList{"b", "new"}); }, 5000))
      << RowsBelow(a).join(' ').toStdString();
}

TEST_F(FolderTreeTest, FoldersAppearInNaturalOrderFromTheStart) {
  const fs::path parent = dir_.path() / "sorted";
  // The names differ from a plain character order: 図10 must follow 図2, and A and b must sort
  // without regard to case.
  for (const char8_t* name : {u8"図10", u8"b", u8"図2", u8"A", u8"図1"}) fs::create_directories(parent / name);
  // Every batch of rows the tree receives is already in order.
  QStringList unsorted;
  // Checks the whole row list each time rows are inserted under the parent, so order is tested
  // during loading as well as at the end.
  QObject::connect(tree_.view()->model(), &QAbstractItemModel::rowsInserted, &tree_, [&](const QModelIndex& index) {
    if (tree_.PathOf(index) != Q(parent)) return;
    const QStringList rows = RowsBelow(parent);
    for (int i = 1; i < rows.size(); ++i) {
      // Records the rows whenever any neighbouring pair is out of natural order.
      if (NaturalCompare(ToText(rows[i - 1]), ToText(rows[i])) > 0) unsorted = rows;
    }
  });
  tree_.RevealFolder(Q(parent));
  ASSERT_TRUE(QTest::qWaitFor([&] { return RowsBelow(parent).size() == 5; }));
  EXPECT_EQ(RowsBelow(parent), (QStringList{"A", "b", "図1", "図2", "図10"}));
  EXPECT_TRUE(unsorted.isEmpty()) << unsorted.join(' ').toStdString();
}

TEST_F(FolderTreeTest, UserSelectionIsReportedAsAPath) {
  QSignalSpy reported(&tree_, &FolderTree::SelectFolderChanged);
  UserSelects(dir_.path() / "other");
  EXPECT_EQ(tree_.SelectFolder(), Q(dir_.path() / "other"));

  tree_.SetSelectFolder(Q(dir_.path() / "a"));
  EXPECT_EQ(tree_.SelectFolder(), Q(dir_.path() / "other")) << "the program's choice is not the user's";

  const QPersistentModelIndex a = tree_.IndexOf(Q(dir_.path() / "a"));
  QTest::keyClick(tree_.view(), Qt::Key_Right);  // opens "a"; its folders arrive in the background
  ASSERT_TRUE(QTest::qWaitFor([&] { return tree_.view()->model()->rowCount(a) == 1; }));
  QTest::keyClick(tree_.view(), Qt::Key_Down);  // its first folder, "b"
  EXPECT_EQ(tree_.SelectFolder(), Q(dir_.path() / "a" / "b"));
  // Two reports: the click on "other" and the move to "b". SetSelectFolder added none.
  EXPECT_EQ(reported.count(), 2);
}

TEST_F(FolderTreeTest, SelectionRequestsThatChangeNothing) {
  UserSelects(dir_.path() / "other");
  const QString before = Current();
  // After the root becomes "a", the current row moves inside it, while the user's reported folder
  // stays "other".
  tree_.SetRootFolder(Q(dir_.path() / "a"));
  tree_.SetSelectFolder(Q(dir_.path() / "a" / "b"));
  const QString inside = Current();
  ASSERT_EQ(inside, Q(dir_.path() / "a" / "b"));

  for (const QString& path :
       {QString(), Q(dir_.path() / "a" / "missing"), Q(dir_.path() / "other"), Q(dir_.path() / "a" / "b")}) {
    SCOPED_TRACE(path.toStdString());
    tree_.SetSelectFolder(path);
    EXPECT_EQ(Current(), inside);
  }
  // None of the requests above replaced the user's last choice.
  EXPECT_EQ(tree_.SelectFolder(), before);
}

TEST_F(FolderTreeTest, TreeFillsItsPane) {
  tree_.resize(321, 234);
  // The view covers the whole widget with no margin.
  EXPECT_EQ(tree_.view()->geometry(), QRect(0, 0, 321, 234));
}

}  // namespace
}  // namespace stratomat
