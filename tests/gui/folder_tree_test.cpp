#include <gtest/gtest.h>

#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "gui/explorer_folder_tree.h"
#include "gui/gui_test_support.h"
#include "support/test_support.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

class FolderTreeTest : public ::testing::Test {
 protected:
  FolderTreeTest() {
    fs::create_directories(dir_.path() / "a" / "b" / "c");
    fs::create_directories(dir_.path() / "other");
    tree_.SetRootFolder(QString());
    tree_.show();
  }
  QString Current() const {
    auto* model = static_cast<QFileSystemModel*>(tree_.view()->model());
    return model->filePath(tree_.view()->currentIndex());
  }
  // Selects the folder as the user does, through the view's selection.
  void UserSelects(const fs::path& path) {
    auto* model = static_cast<QFileSystemModel*>(tree_.view()->model());
    tree_.view()->setCurrentIndex(model->index(Q(path)));
  }

  TempDir dir_;
  TplExplorerFolderTree tree_;
};

TEST_F(FolderTreeTest, ProgramSelectionOpensTheBranchesButIsNotReported) {
  QSignalSpy reported(&tree_, &TplExplorerFolderTree::SelectFolderChanged);
  const fs::path deep = dir_.path() / "a" / "b" / "c";
  tree_.SetSelectFolder(Q(deep));

  EXPECT_EQ(Current(), Q(deep));
  auto* model = static_cast<QFileSystemModel*>(tree_.view()->model());
  EXPECT_TRUE(tree_.view()->isExpanded(model->index(Q(dir_.path() / "a" / "b"))));
  EXPECT_TRUE(tree_.view()->isExpanded(model->index(Q(dir_.path()))));
  EXPECT_TRUE(tree_.SelectFolder().isEmpty());
  EXPECT_EQ(reported.count(), 0);
}

TEST_F(FolderTreeTest, ProgramSelectionStaysInViewWhileFoldersArrive) {
  tree_.resize(200, 120);
  auto* model = static_cast<QFileSystemModel*>(tree_.view()->model());
  QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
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
  QTest::qWait(100);
  const QRect shown = tree_.view()->visualRect(model->index(Q(deep)));
  EXPECT_GE(shown.top(), 0);
  EXPECT_LE(shown.bottom(), tree_.view()->viewport()->height());
}

TEST_F(FolderTreeTest, UserSelectionIsReportedAsAPath) {
  QSignalSpy reported(&tree_, &TplExplorerFolderTree::SelectFolderChanged);
  UserSelects(dir_.path() / "other");
  EXPECT_EQ(tree_.SelectFolder(), Q(dir_.path() / "other"));

  tree_.SetSelectFolder(Q(dir_.path() / "a"));
  EXPECT_EQ(tree_.SelectFolder(), Q(dir_.path() / "other")) << "the program's choice is not the user's";

  auto* model = static_cast<QFileSystemModel*>(tree_.view()->model());
  const QModelIndex a = model->index(Q(dir_.path() / "a"));
  QTest::keyClick(tree_.view(), Qt::Key_Right);  // opens "a"; its folders arrive in the background
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(a) == 1; }));
  QTest::keyClick(tree_.view(), Qt::Key_Down);  // its first folder, "b"
  EXPECT_EQ(tree_.SelectFolder(), Q(dir_.path() / "a" / "b"));
  EXPECT_EQ(reported.count(), 2);
}

TEST_F(FolderTreeTest, SelectionRequestsThatChangeNothing) {
  UserSelects(dir_.path() / "other");
  const QString before = Current();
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
  EXPECT_EQ(tree_.SelectFolder(), before);
}

TEST_F(FolderTreeTest, TreeFillsItsPane) {
  tree_.resize(321, 234);
  EXPECT_EQ(tree_.view()->geometry(), QRect(0, 0, 321, 234));
}

}  // namespace
}  // namespace stratomat
