#include "gui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "app/settings.h"
#include "gui/explorer_folder_tree.h"
#include "gui/gui_test_support.h"
#include "gui/qt_text.h"
#include "gui/settings_dialog.h"
#include "jww/jww_data.h"
#include "oldjw/jwc_data.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::B;
using testing::ModalAnswerer;
using testing::PickItem;
using testing::TempDir;
using testing::WriteBytes;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// The window polls the tree every 200 ms; the deadline leaves room for a loaded machine
// and a sanitizer build without accepting a listing that never comes.
constexpr int kPollDeadlineMs = 3000;

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    fs::create_directories(app_);
    fs::create_directories(src_);
    fs::create_directories(dst_);
  }

  AppLocations Locations() const { return {FromFsPath(app_ / "stratomat.dat"), FromFsPath(app_ / "TEMP") + u"/"}; }

  std::unique_ptr<TForm1> Start() {
    auto window = std::make_unique<TForm1>(Locations());
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }

  template <typename T>
  static T* Find(const TForm1& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  static QTreeWidget* List(const TForm1& window) { return Find<QTreeWidget>(window, "ListView1"); }
  static QString Status(const TForm1& window) { return window.findChild<QStatusBar*>("StatusBar1")->currentMessage(); }
  static QStringList Names(const TForm1& window) {
    QStringList names;
    for (int row = 0; row < List(window)->topLevelItemCount(); ++row) names << List(window)->topLevelItem(row)->text(0);
    return names;
  }

  // Picks the folder in the tree as the user does and waits for the listing.
  static void ChooseSourceFolder(TForm1& window, const fs::path& folder) {
    auto* tree = window.findChild<TplExplorerFolderTree*>();
    auto* model = static_cast<QFileSystemModel*>(tree->view()->model());
    const QModelIndex index = model->index(Q(folder));
    ASSERT_TRUE(index.isValid());
    tree->view()->setCurrentIndex(index);
    const QString caption = QStringLiteral("参照フォルダ：") + Q(folder);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Find<QLabel>(window, "Label1")->text() == caption; }, kPollDeadlineMs));
  }

  // Chooses the destination through the real folder dialog of Button1.
  static void ChooseDestination(TForm1& window, const fs::path& folder) {
    ModalAnswerer answerer;
    QString title;
    answerer.OnOtherModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      title = dialog->windowTitle();
      dialog->setDirectory(Q(folder));
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as its Choose button
    });
    QTest::mouseClick(Find<QPushButton>(window, "Button1"), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("変換後のファイルを保存するフォルダを指定して下さい"));
  }

  static void ClickHeader(TForm1& window, int column) {
    QHeaderView* header = List(window)->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }

  TempDir dir_;
  fs::path app_ = dir_.path() / "app";
  fs::path src_ = dir_.path() / "src";
  fs::path dst_ = dir_.path() / "dst";
};

TEST_F(MainWindowTest, FirstStartWithoutSettingsFile) {
  auto window = Start();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Stratomat Ver.1.10"));
  EXPECT_EQ(window->pos(), QPoint(64, 64));
  EXPECT_EQ(window->size(), QSize(600, 520));
  EXPECT_EQ(Find<QWidget>(*window, "Panel1")->width(), 200);
  for (int column = 0; column < 6; ++column) EXPECT_EQ(List(*window)->columnWidth(column), 80) << column;
  EXPECT_EQ(List(*window)->topLevelItemCount(), 0);
  EXPECT_EQ(Find<QLabel>(*window, "Label1")->text(), QStringLiteral("参照フォルダ："));
  EXPECT_TRUE(Find<QLineEdit>(*window, "Edit1")->text().isEmpty());
  EXPECT_EQ(Find<QComboBox>(*window, "ComboBox1")->currentIndex(), 0);
  EXPECT_EQ(Status(*window), QStringLiteral("ファイル検索中です"));
  EXPECT_TRUE(window->findChild<TplExplorerFolderTree*>()->SelectFolder().isEmpty());
  auto* timer = Find<QTimer>(*window, "Timer1");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 200);
  EXPECT_TRUE(fs::is_directory(app_ / "TEMP"));

  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  ModalAnswerer answerer;
  QTest::mouseClick(Find<QPushButton>(*window, "ButtonT"), Qt::LeftButton);
  ASSERT_EQ(answerer.texts().size(), 1u);
  EXPECT_EQ(answerer.texts()[0], QStringLiteral("保存先フォルダを指示して下さい。"));
  EXPECT_EQ(answerer.titles()[0], QStringLiteral("Stratomat"));
  // The offscreen platform does not activate the window again, so ask for its focus widget.
  EXPECT_EQ(window->focusWidget(), Find<QPushButton>(*window, "Button1"));
}

TEST_F(MainWindowTest, ChoosingAFolderInTheTreeListsItWithinThePoll) {
  WriteBytes(src_ / "a.jww", B("x"));
  WriteBytes(src_ / "b.txt", B("0123456789"));
  fs::create_directories(src_ / "sub.jww");
  auto window = Start();

  ChooseSourceFolder(*window, src_);
  QStringList names = Names(*window);
  names.sort();
  EXPECT_EQ(names, (QStringList{"a.jww", "b.txt"}));
  EXPECT_EQ(Status(*window), QStringLiteral("ファイル検索しました（ファイル数：2）"));
  const QTreeWidgetItem* b = List(*window)->findItems("b.txt", Qt::MatchExactly).value(0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text(1), ".txt");
  EXPECT_EQ(b->text(4), "10");
  EXPECT_EQ(b->textAlignment(4) & Qt::AlignHorizontal_Mask, Qt::AlignRight);

  PickItem(Find<QComboBox>(*window, "ComboBox1"), 2);  // "*.jww"
  EXPECT_EQ(Names(*window), QStringList{"a.jww"});
  EXPECT_EQ(Status(*window), QStringLiteral("ファイル検索しました（ファイル数：1）"));
}

TEST_F(MainWindowTest, ConvertRunsOverTheSelectedRowsInListOrder) {
  for (const char* name : {"a.txt", "b.jww", "c.txt", "d.txt"}) WriteBytes(src_ / name, B("not a drawing"));
  auto window = Start();
  ChooseSourceFolder(*window, src_);
  ChooseDestination(*window, dst_);
  EXPECT_EQ(Find<QLineEdit>(*window, "Edit1")->text(), Q(dst_));
  ClickHeader(*window, 0);
  ClickHeader(*window, 0);  // by name, ascending
  ASSERT_EQ(Names(*window), (QStringList{"a.txt", "b.jww", "c.txt", "d.txt"}));
  for (int row : {3, 1, 0}) List(*window)->topLevelItem(row)->setSelected(true);

  ModalAnswerer answerer;
  QTest::mouseClick(Find<QPushButton>(*window, "ButtonT"), Qt::LeftButton);
  ASSERT_EQ(answerer.texts().size(), 3u);
  const auto unsupported = [](const char* name) {
    return QStringLiteral("このファイル拡張子（種類）の変換には対応していません。\r\nファイル名：") + name +
           QStringLiteral("\r\n　　拡張子：.txt");
  };
  EXPECT_EQ(answerer.texts()[0], unsupported("a.txt"));
  EXPECT_EQ(answerer.texts()[1], unsupported("d.txt"));
  EXPECT_TRUE(answerer.texts()[2].contains("b.jww")) << answerer.texts()[2].toStdString();
  EXPECT_EQ(Status(*window), QStringLiteral("0個のファイルを変換しました。"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(fs::is_empty(dst_));
}

// Drawings with one line on group 1, layer 3, written by the project's own writers, and
// the group and layer of that line in a converted file.
void WriteJwc(const fs::path& path) {
  TJwcData drawing;
  drawing.Enthd.jwID = u"jw_cad(c)data.......";
  TEntJwcLine line;
  line.x2 = 100;
  line.lay = 0x13;
  drawing.EntLine.push_back(line);
  drawing.lineN = 1;
  ASSERT_TRUE(drawing.FileOut(FromFsPath(path))) << drawing.LastFailure().text;
}

int LayerCodeInJwc(const fs::path& path) {
  TJwcData drawing;
  EXPECT_TRUE(drawing.FileIn(FromFsPath(path))) << drawing.LastFailure().text;
  return drawing.EntLine.size() == 1 ? drawing.EntLine[0].lay : -1;
}

void WriteJww(const fs::path& path) {
  TJwwData drawing;
  TEntJwwLine line;
  line.end_x = 100;
  line.att.nGLayer = 1;
  line.att.nLayer = 3;
  drawing.EntLine.push_back(line);
  drawing.EntNo.push_back({kEntLine, 0});
  ASSERT_TRUE(drawing.FileOut(FromFsPath(path), 600)) << drawing.LastFailure().text;
}

int LayerCodeInJww(const fs::path& path) {
  TJwwData drawing;
  EXPECT_TRUE(drawing.FileIn(FromFsPath(path))) << drawing.LastFailure().text;
  if (drawing.EntLine.size() != 1) return -1;
  return drawing.EntLine[0].att.nGLayer * 16 + drawing.EntLine[0].att.nLayer;
}

TEST_F(MainWindowTest, ConvertWritesTheSelectedFilesWithTheStoredRules) {
  Settings stored;
  stored.sourceFolder = FromFsPath(src_);
  stored.destinationFolder = FromFsPath(dst_);
  stored.rules.allRule = {2, 5};
  ASSERT_TRUE(SaveSettings(Locations().settingsFile, stored));
  WriteJwc(src_ / "plan.jwc");
  WriteJww(src_ / "plan.jww");
  WriteJwc(src_ / "other.jwc");
  WriteBytes(dst_ / "plan.jwc", B("earlier"));

  auto window = Start();
  const struct {
    const char* name;
    const char* version;
  } rows[] = {{"plan.jwc", "DOS"}, {"plan.jww", "600"}};
  for (const auto& row : rows) {
    QTreeWidgetItem* item = List(*window)->findItems(row.name, Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr) << row.name;
    EXPECT_EQ(item->text(5), row.version);
    item->setSelected(true);
  }
  ModalAnswerer answerer;
  QTest::mouseClick(Find<QPushButton>(*window, "ButtonT"), Qt::LeftButton);

  EXPECT_TRUE(answerer.texts().empty());
  EXPECT_EQ(Status(*window), QStringLiteral("2個のファイルを変換しました。"));
  EXPECT_EQ(LayerCodeInJwc(dst_ / "plan.jwc"), 0x25);
  EXPECT_EQ(LayerCodeInJww(dst_ / "plan.jww"), 0x25);
  EXPECT_EQ(testing::ReadBytes(dst_ / "plan.BAK"), B("earlier"));
  EXPECT_FALSE(fs::exists(dst_ / "other.jwc"));
}

TEST_F(MainWindowTest, EveryHeaderClickFlipsTheDirection) {
  WriteBytes(src_ / "n9", Bytes(9));
  WriteBytes(src_ / "m100", Bytes(100));
  WriteBytes(src_ / "o10", Bytes(10));
  auto window = Start();
  ChooseSourceFolder(*window, src_);
  List(*window)->findItems("o10", Qt::MatchExactly).value(0)->setSelected(true);

  const struct {
    int column;
    QStringList order;
  } clicks[] = {
      {4, {"m100", "o10", "n9"}},  // descending first, sizes by value
      {4, {"n9", "o10", "m100"}},
      {0, {"o10", "n9", "m100"}},  // another column continues the flipping
      {0, {"m100", "n9", "o10"}},
  };
  for (const auto& click : clicks) {
    ClickHeader(*window, click.column);
    EXPECT_EQ(Names(*window), click.order) << click.column;
  }
  const QList<QTreeWidgetItem*> selected = List(*window)->selectedItems();
  ASSERT_EQ(selected.size(), 1) << "sorting keeps the selection";
  EXPECT_EQ(selected[0]->text(0), "o10");
}

TEST_F(MainWindowTest, DoubleClickOpensTheFirstSelectedRow) {
  for (const char* name : {"a.jww", "b.jww", "c.jww"}) WriteBytes(src_ / name, B("x"));
  auto window = Start();
  QStringList opened;
  window->SetFileOpener([&](const QString& path) {
    opened << path;
    return true;
  });
  ChooseSourceFolder(*window, src_);
  ClickHeader(*window, 0);
  ClickHeader(*window, 0);
  QTreeWidget* list = List(*window);
  const auto centre = [&](int row) { return list->visualItemRect(list->topLevelItem(row)).center(); };

  // Click b, then Shift+double-click c: both are selected, c is under the mouse.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre(1));
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(2));
  ASSERT_EQ(list->selectedItems().size(), 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, kPollDeadlineMs));
  EXPECT_EQ(opened, QStringList{Q(src_ / "b.jww")});
  EXPECT_EQ(Status(*window), QStringLiteral("ファイル「") + Q(src_ / "b.jww") + QStringLiteral("」"));
}

TEST_F(MainWindowTest, DoubleClickWithoutAFileSays) {
  fs::create_directories(dir_.path() / "gone");
  auto window = Start();
  QTreeWidget* list = List(*window);
  const struct {
    const char* situation;
    std::function<void()> arrange;
    QString text;
  } cases[] = {
      {"no source folder", [] {}, QStringLiteral("参照フォルダを指定して下さい。")},
      {"source folder gone",
       [&] {
         ChooseSourceFolder(*window, dir_.path() / "gone");
         fs::remove(dir_.path() / "gone");
       },
       QStringLiteral("参照フォルダが存在しません。")},
      {"no row selected", [&] { ChooseSourceFolder(*window, src_); }, QStringLiteral("ファイルを指示して下さい。")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    c.arrange();
    ModalAnswerer answerer;
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.texts().empty(); }, kPollDeadlineMs));
    EXPECT_EQ(answerer.texts()[0], c.text);
    EXPECT_EQ(Status(*window), c.text);
  }
}

TEST_F(MainWindowTest, SettingsDialogPausesThePollAndCancelKeepsTheRules) {
  auto window = Start();
  auto* timer = window->findChild<QTimer*>("Timer1");
  EXPECT_TRUE(timer->isActive());
  ModalAnswerer answerer;
  bool pollStopped = false;
  answerer.OnOtherModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<TForm2*>(modal);
    ASSERT_NE(dialog, nullptr);
    pollStopped = !timer->isActive();
    PickItem(dialog->findChild<QComboBox*>("ComboBox1"), 4);
    dialog->reject();
  });
  QTest::mouseClick(Find<QPushButton>(*window, "Button2"), Qt::LeftButton);
  EXPECT_TRUE(pollStopped);
  EXPECT_TRUE(timer->isActive());

  ChooseSourceFolder(*window, src_);  // the tree is still followed
  window->close();
  Settings saved;
  LoadSettings(Locations().settingsFile, saved);
  EXPECT_EQ(saved.rules, ConversionRules{});
}

TEST_F(MainWindowTest, ClosingSavesWhatTheNextStartRestores) {
  Settings expected;
  {
    auto window = Start();
    window->move(30, 40);
    window->resize(700, 500);
    Find<QSplitter>(*window, "Splitter1")->setSizes({150, 547});
    ChooseSourceFolder(*window, src_);
    ChooseDestination(*window, dst_);
    PickItem(Find<QComboBox>(*window, "ComboBox1"), 3);
    List(*window)->setColumnWidth(2, 123);
    window->findChild<TForm2*>()->move(11, 22);

    ModalAnswerer answerer;
    answerer.OnOtherModal([](QWidget* modal) {
      PickItem(modal->findChild<QComboBox*>("ComboBox69"), 5);
      QTest::mouseClick(modal->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>(*window, "Button2"), Qt::LeftButton);
    WriteBytes(app_ / "TEMP" / "left.png", B("x"));  // a work folder still in use stays
    window->close();

    expected.windowLeft = 30;
    expected.windowTop = 40;
    expected.windowWidth = 700;
    expected.windowHeight = 500;
    expected.paneWidth = 150;
    expected.sourceFolder = FromFsPath(src_);
    expected.destinationFolder = FromFsPath(dst_);
    expected.filterIndex = 3;
    expected.columnWidths[2] = 123;
    expected.dialogLeft = 11;
    expected.dialogTop = 22;
    expected.rules.pairRules[0].lay = 4;
    Settings saved;
    LoadSettings(Locations().settingsFile, saved);
    EXPECT_EQ(saved, expected);
    EXPECT_TRUE(fs::exists(app_ / "TEMP" / "left.png"));
  }

  fs::remove(app_ / "TEMP" / "left.png");
  auto window = Start();
  EXPECT_EQ(window->pos(), QPoint(30, 40));
  EXPECT_EQ(Find<QWidget>(*window, "Panel1")->width(), 150);
  EXPECT_EQ(Find<QLabel>(*window, "Label1")->text(), QStringLiteral("参照フォルダ：") + Q(src_));
  EXPECT_EQ(Find<QComboBox>(*window, "ComboBox1")->currentIndex(), 3);
  EXPECT_EQ(List(*window)->columnWidth(2), 123);
  EXPECT_TRUE(window->findChild<TplExplorerFolderTree*>()->SelectFolder().isEmpty());
  window->close();
  EXPECT_FALSE(fs::exists(app_ / "TEMP")) << "an empty work folder goes";
  Settings again;
  LoadSettings(Locations().settingsFile, again);
  EXPECT_EQ(again, expected);
}

}  // namespace
}  // namespace stratomat
