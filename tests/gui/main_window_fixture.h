#pragma once

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "app/settings.h"
#include "gui/file_list.h"
#include "gui/folder_tree.h"
#include "gui/gui_test_support.h"
#include "gui/main_window.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat::testing {

namespace fs = std::filesystem;

inline QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// The deadline leaves room for a loaded machine and a sanitizer build without accepting a
// listing that never comes.
constexpr int kPollDeadlineMs = 3000;

// A main window over a temporary program folder (settings file and TEMP), with a source
// and a destination folder, driven through the window's own controls.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    fs::create_directories(app_);
    fs::create_directories(src_);
    fs::create_directories(dst_);
  }

  AppFiles Locations() const { return {FromFsPath(app_ / "stratomat.dat"), FromFsPath(app_ / "TEMP") + u"/"}; }

  // A settings file naming the source and destination folders, with every entity moved
  // to target.
  void StoreFoldersAndRule(LayerTarget target) {
    Settings stored;
    stored.sourceFolder = FromFsPath(src_);
    stored.destinationFolder = FromFsPath(dst_);
    stored.rules.allRule = target;
    stored.filterIndex = 0;  // all files: the tests list other files beside the drawings
    ASSERT_TRUE(SaveSettings(Locations().settingsFile, stored));
  }

  std::unique_ptr<MainWindow> Start(MainWindow::ConverterFactory converters = nullptr) {
    auto window = std::make_unique<MainWindow>(Locations());
    if (converters) window->SetConverterFactory(std::move(converters));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    WaitForListing(*window);
    return window;
  }

  static QTreeWidget* List(const MainWindow& window) { return window.List(); }
  static QString Status(const MainWindow& window) { return window.StatusBar()->currentMessage(); }
  static QStringList Names(const MainWindow& window) {
    QStringList names;
    for (int row = 0; row < List(window)->topLevelItemCount(); ++row) names << List(window)->topLevelItem(row)->text(0);
    return names;
  }
  static void Select(const MainWindow& window, const QStringList& names) {
    for (const QString& name : names) {
      QTreeWidgetItem* item = List(window)->findItems(name, Qt::MatchExactly).value(0);
      ASSERT_NE(item, nullptr) << name.toStdString();
      item->setSelected(true);
    }
  }

  // Waits until the folder shown is listed whole.
  static void WaitForListing(const MainWindow& window) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Listing(); }, kPollDeadlineMs));
  }

  // Picks the folder in the tree as the user does and waits for the listing.
  static void ChooseSourceFolder(MainWindow& window, const fs::path& folder) {
    FolderTree* tree = window.Tree();
    const QModelIndex index = tree->IndexOf(Q(folder));
    ASSERT_TRUE(index.isValid());
    tree->view()->setCurrentIndex(index);
    const QString caption = QStringLiteral("参照フォルダ：") + Q(folder);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.SourceFolderLabel()->text() == caption; }, kPollDeadlineMs));
    WaitForListing(window);
  }

  // Chooses the destination through the real folder dialog of 保存先フォルダ; answers the
  // folder the dialog opened at.
  static QString ChooseDestination(MainWindow& window, const fs::path& folder) {
    ModalAnswerer answerer;
    QString title, openedAt;
    answerer.OnOtherModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      title = dialog->windowTitle();
      openedAt = dialog->directory().absolutePath();
      dialog->setDirectory(Q(folder));
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as its Choose button
    });
    QTest::mouseClick(window.DestinationButton(), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("変換後のファイルを保存するフォルダを指定して下さい"));
    return openedAt;
  }

  static void ClickHeader(MainWindow& window, int column) {
    QHeaderView* header = List(window)->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }

  // Presses Convert and waits until the run has ended and its summary (if any) was
  // answered.
  static void ConvertAndWait(MainWindow& window, const ModalAnswerer& answerer, std::size_t messages) {
    QTest::mouseClick(window.ConvertButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answerer.texts().size() >= messages && !window.RunInProgress(); },
                                10 * kPollDeadlineMs));
  }

  TempDir dir_;
  fs::path app_ = dir_.path() / "app";
  fs::path src_ = dir_.path() / "src";
  fs::path dst_ = dir_.path() / "dst";
};

}  // namespace stratomat::testing
