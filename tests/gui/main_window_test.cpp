/*
 * Checks the main window's layout, folder listing, sorting, double-click opening, settings dialog
 * and settings-file handling. Each test starts a fresh window through the MainWindowTest fixture,
 * over temporary source, destination and application folders. Controls gathers the widgets a user
 * works with, and ExpectEveryControlFits checks them for visibility, placement within the window,
 * size hints and overlap in the top strip at whatever size the window has. The settings tests
 * write, damage or block stratomat.dat, using the platform fault switch for the last, then read it
 * back with LoadSettings and compare whole Settings values. ModalAnswerer collects and answers
 * message boxes and dialogs so that modal paths run without a user.
 */
#include "gui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>

#include "app/settings.h"
#include "gui/file_list.h"
#include "gui/folder_tree.h"
#include "gui/main_window_fixture.h"
#include "gui/qt_text.h"
#include "gui/settings_dialog.h"
#include "util/fault_switch.h"

namespace stratomat {
namespace {

using namespace testing;

// The controls a user works with, and the labels of the top strip.
std::vector<const QWidget*> Controls(const MainWindow& window) {
  std::vector<const QWidget*> controls = {
      window.SourceFolderLabel(), window.FilterBox(),      window.DestinationButton(),
      window.DestinationField(),  window.SettingsButton(), window.ConvertButton(),
      window.PreviewButton(),     window.ExitButton(),     window.List(),
      window.StatusBar(),         window.TreePane()};
  // The strip's labels are found as children of the Convert button's parent, the same panel whose
  // direct children are checked for overlap below.
  for (const QLabel* label : window.ConvertButton()->parentWidget()->findChildren<QLabel*>()) controls.push_back(label);
  return controls;
}

// Every control shows whole inside the window: not hidden, not cut by the window's edge,
// and not squeezed below the size its text needs.
void ExpectEveryControlFits(const MainWindow& window) {
  for (const QWidget* control : Controls(window)) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_TRUE(control->isVisible());
    // mapTo gives the control's origin in window coordinates, so nested widgets can be compared
    // against window.rect().
    const QRect placed(control->mapTo(&window, QPoint(0, 0)), control->size());
    EXPECT_TRUE(window.rect().contains(placed))
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
    // A control narrower or lower than its minimumSizeHint would clip its text, which counts as
    // not fitting.
    EXPECT_GE(control->width(), control->minimumSizeHint().width());
    EXPECT_GE(control->height(), control->minimumSizeHint().height());
  }
  // Nor do the controls of the top strip overlap.
  const QWidget* panel = window.ConvertButton()->parentWidget();
  // Only direct children are taken, so a widget nested inside a strip control is never compared
  // with its own parent.
  const QList<QWidget*> strip = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (int i = 0; i < strip.size(); ++i) {
    // Starting j after i compares each pair exactly once and never compares a widget with itself.
    for (int j = i + 1; j < strip.size(); ++j) {
      EXPECT_FALSE(strip[i]->geometry().intersects(strip[j]->geometry()))
          << strip[i]->objectName().toStdString() << " / " << strip[j]->objectName().toStdString();
    }
  }
}

TEST_F(MainWindowTest, FirstStartWithoutSettingsFile) {
  auto window = Start();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Stratomat Ver.1.10"));
  // With no settings file, the window opens at 64,64 with a size of 600 x 520 and a tree pane 200
  // wide.
  EXPECT_EQ(window->geometry(), QRect(64, 64, 600, 520));
  EXPECT_EQ(window->TreePane()->width(), 200);
  // Each of the six columns must be at least as wide as its header caption needs.
  for (int column = 0; column < 6; ++column) {
    EXPECT_GE(List(*window)->columnWidth(column), List(*window)->header()->sectionSizeHint(column)) << column;
  }
  // The home folder is chosen and listed, with Jw_cad's own files only.
  EXPECT_EQ(window->SourceFolderLabel()->text(), QStringLiteral("参照フォルダ：") + QDir::homePath());
  EXPECT_TRUE(window->DestinationField()->text().isEmpty());
  EXPECT_EQ(window->FilterBox()->currentIndex(), kJwFilesFilter);
  EXPECT_EQ(window->FilterBox()->currentText(), QStringLiteral("Jw_cad・JW_CAD のファイル (*.jww;*.jws;*.jwc;*.jwk)"));
  EXPECT_TRUE(Status(*window).startsWith(QStringLiteral("ファイル検索しました"))) << Status(*window).toStdString();
  // The application folder has no TEMP folder after startup.
  EXPECT_FALSE(fs::exists(app_ / "TEMP")) << "bound images never pass through a work folder";

  // The tree shows the home folder chosen; the user has not chosen one yet.
  FolderTree* tree = window->Tree();
  // The tree highlights the home folder, but SelectFolder stays empty because the highlight came
  // from startup, not from the user.
  EXPECT_EQ(tree->view()->selectionModel()->selectedIndexes().value(0), tree->IndexOf(QDir::homePath()));
  EXPECT_TRUE(tree->SelectFolder().isEmpty());

  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  ModalAnswerer answerer;
  // Convert with nothing selected shows one box and puts the same text in the status bar, and no
  // run starts.
  QTest::mouseClick(window->ConvertButton(), Qt::LeftButton);
  ASSERT_EQ(answerer.texts().size(), 1u);
  EXPECT_EQ(answerer.texts()[0], QStringLiteral("ファイルを指示して下さい。"));
  EXPECT_EQ(answerer.titles()[0], QStringLiteral("Stratomat"));
  EXPECT_EQ(Status(*window), QStringLiteral("ファイルを指示して下さい。"));
  EXPECT_FALSE(window->RunInProgress());
}

TEST_F(MainWindowTest, EveryControlFitsAtEverySizeAndTheListAndDestinationTakeTheRoom) {
  auto window = Start();
  {
    SCOPED_TRACE("first start, 600 x 520");
    ExpectEveryControlFits(*window);
  }
  const QSize minimum = window->minimumSize();
  EXPECT_LE(minimum.width(), 600);
  EXPECT_LE(minimum.height(), 520);
  EXPECT_GE(minimum.width(), 400) << "a sensible minimum keeps the controls usable";
  // A resize far below the minimum is clamped to minimumSize; qWait(0) lets the pending layout
  // events run before measuring.
  window->resize(1, 1);
  QTest::qWait(0);
  EXPECT_EQ(window->size(), minimum);
  {
    SCOPED_TRACE("smallest size");
    ExpectEveryControlFits(*window);
  }

  window->resize(600, 520);
  QTest::qWait(0);
  const QSize list = List(*window)->size();
  const QSize field = window->DestinationField()->size();
  const QSize button = window->ConvertButton()->size();
  const int tree = window->TreePane()->width();
  // Growing the window by 300 x 200 must give all of it to the list and the width only to the
  // destination field, leaving the button and the tree pane as they were.
  window->resize(600 + 300, 520 + 200);
  QTest::qWait(0);
  EXPECT_EQ(List(*window)->size(), list + QSize(300, 200));
  EXPECT_EQ(window->DestinationField()->size(), field + QSize(300, 0));
  EXPECT_EQ(window->ConvertButton()->size(), button);
  EXPECT_EQ(window->TreePane()->width(), tree);
}

TEST_F(MainWindowTest, ChoosingAFolderInTheTreeListsIt) {
  WriteBytes(src_ / "a.jww", B("x"));
  WriteBytes(src_ / "b.txt", B("0123456789"));
  // A folder whose name ends in .jww must not be listed as a file, under any filter.
  fs::create_directories(src_ / "sub.jww");
  auto window = Start();

  ChooseSourceFolder(*window, src_);
  EXPECT_EQ(Names(*window), (QStringList{"a.jww"})) << "Jw_cad's own files at first";
  // Listing runs behind the window, so each filter change is followed by a wait before reading the
  // rows.
  PickItem(window->FilterBox(), 0);  // all files
  WaitForListing(*window);
  EXPECT_EQ(Names(*window), (QStringList{"a.jww", "b.txt"}));
  EXPECT_EQ(Status(*window), QStringLiteral("ファイル検索しました（ファイル数：2）"));
  const QTreeWidgetItem* b = List(*window)->findItems("b.txt", Qt::MatchExactly).value(0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text(1), ".txt");
  // Column 4 shows the size in bytes, 10 here, aligned right.
  EXPECT_EQ(b->text(4), "10");
  EXPECT_EQ(b->textAlignment(4) & Qt::AlignHorizontal_Mask, Qt::AlignRight);

  PickItem(window->FilterBox(), 2);  // "*.jww"
  WaitForListing(*window);
  EXPECT_EQ(Names(*window), QStringList{"a.jww"});
  EXPECT_EQ(Status(*window), QStringLiteral("ファイル検索しました（ファイル数：1）"));
}

TEST_F(MainWindowTest, TheListEmptiesBeforeAnotherFolderIsRead) {
  WriteBytes(src_ / "old.jww", B("x"));
  fs::create_directories(dir_.path() / "next");
  WriteBytes(dir_.path() / "next" / "new.jww", B("x"));
  auto window = Start();
  ChooseSourceFolder(*window, src_);
  ASSERT_EQ(Names(*window), QStringList{"old.jww"});

  // Whenever the label names the next folder, the list holds none of the earlier files.
  QStringList seenUnderNext;
  // look runs on every status message. It records the rows only while the label names the new
  // folder, to catch any moment where the old rows are still shown under it.
  const auto look = [&] {
    if (window->SourceFolderLabel()->text().endsWith("next")) seenUnderNext << Names(*window);
  };
  QObject::connect(window->StatusBar(), &QStatusBar::messageChanged, window.get(), look);
  ChooseSourceFolder(*window, dir_.path() / "next");
  // One more look after the choice covers a final state that came with no status change.
  look();
  EXPECT_FALSE(seenUnderNext.isEmpty());
  EXPECT_FALSE(seenUnderNext.contains("old.jww")) << seenUnderNext.join(' ').toStdString();
  EXPECT_EQ(Names(*window), QStringList{"new.jww"});
}

TEST_F(MainWindowTest, AFolderIsListedBehindTheWindowAndAnotherChoiceReplacesItsRows) {
  // 2000 files make the listing slow enough to still be running when setCurrentIndex returns.
  for (int i = 0; i < 2000; ++i) WriteBytes(src_ / ("p" + std::to_string(i) + ".jww"), B("x"));
  fs::create_directories(dir_.path() / "next");
  WriteBytes(dir_.path() / "next" / "new.jww", B("x"));
  auto window = Start();
  FolderTree* tree = window->Tree();
  ASSERT_TRUE(tree->IndexOf(Q(src_)).isValid());
  tree->view()->setCurrentIndex(tree->IndexOf(Q(src_)));
  EXPECT_TRUE(window->Listing()) << "the choice returns before the folder is read";
  EXPECT_EQ(Status(*window), QStringLiteral("ファイル検索中です"));

  // Choosing another folder mid-listing must drop every row of the unfinished one.
  ChooseSourceFolder(*window, dir_.path() / "next");
  EXPECT_EQ(Names(*window), QStringList{"new.jww"}) << "no row of the folder left half listed";
  ChooseSourceFolder(*window, src_);
  EXPECT_EQ(List(*window)->topLevelItemCount(), 2000);
  // Natural order puts p1999 at index 1999; plain text order would end with p999 instead.
  EXPECT_EQ(Names(*window).value(0), QStringLiteral("p0.jww"));
  EXPECT_EQ(Names(*window).value(1999), QStringLiteral("p1999.jww"));
  EXPECT_EQ(Status(*window), QStringLiteral("ファイル検索しました（ファイル数：2000）"));
}

TEST_F(MainWindowTest, NamesSortNaturallyAndHeaderClicksStartAscendingWithTheArrow) {
  // The sizes 9, 100 and 10 are chosen so that sorting by size differs from both text order and
  // natural name order.
  WriteBytes(src_ / "図10.jww", Bytes(9));
  WriteBytes(src_ / "図2.jww", Bytes(100));
  WriteBytes(src_ / "a.jww", Bytes(10));
  auto window = Start();
  ChooseSourceFolder(*window, src_);
  QHeaderView* header = List(*window)->header();
  EXPECT_EQ(Names(*window), (QStringList{"a.jww", "図2.jww", "図10.jww"}));
  EXPECT_TRUE(header->isSortIndicatorShown());
  EXPECT_EQ(header->sortIndicatorSection(), 0);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
  List(*window)->findItems("a.jww", Qt::MatchExactly).value(0)->setSelected(true);

  // A click on a new column starts ascending, and a click on the same column flips the order. By
  // size, 9 < 10 < 100 gives 図10, a, 図2; natural name order gives a, 図2, 図10.
  const struct {
    int column;
    Qt::SortOrder order;
    QStringList names;
  } clicks[] = {
      {4, Qt::AscendingOrder, {"図10.jww", "a.jww", "図2.jww"}},   // a new column: ascending, sizes by value
      {4, Qt::DescendingOrder, {"図2.jww", "a.jww", "図10.jww"}},  // the same again: flipped
      {0, Qt::AscendingOrder, {"a.jww", "図2.jww", "図10.jww"}},
      {0, Qt::DescendingOrder, {"図10.jww", "図2.jww", "a.jww"}},
  };
  for (const auto& click : clicks) {
    ClickHeader(*window, click.column);
    EXPECT_EQ(Names(*window), click.names) << click.column;
    EXPECT_EQ(header->sortIndicatorSection(), click.column);
    EXPECT_EQ(header->sortIndicatorOrder(), click.order) << click.column;
  }
  // a.jww was selected before the four clicks and must still be the only selected row.
  const QList<QTreeWidgetItem*> selected = List(*window)->selectedItems();
  ASSERT_EQ(selected.size(), 1) << "sorting keeps the selection";
  EXPECT_EQ(selected[0]->text(0), "a.jww");
}

TEST_F(MainWindowTest, ColumnsFitTheirContentsAndTheNameShowsWholeInATooltip) {
  const QString longName = QStringLiteral("jwcad711_Ａマンション平面例_saved.jwc");
  WriteBytes(src_ / longName.toStdString(), B("x"));
  WriteBytes(src_ / "a.jww", B("x"));
  auto window = Start();
  ChooseSourceFolder(*window, src_);
  QTreeWidget* list = List(*window);
  const QTreeWidgetItem* item = list->findItems(longName, Qt::MatchExactly).value(0);
  ASSERT_NE(item, nullptr);
  // Column 0 is wide enough for the long name in the list's font, and the tooltip carries the
  // whole name as well.
  EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance(longName));
  EXPECT_EQ(item->toolTip(0), longName);
  for (int column = 1; column < 6; ++column) {
    EXPECT_GE(list->columnWidth(column), list->header()->sectionSizeHint(column)) << "caption " << column;
  }
}

// Where it opens is the controller's choice; the window opens the real dialog there and
// shows what was chosen.
TEST_F(MainWindowTest, TheFolderChooserOpensWhereItIsToldAndTheFieldShowsTheChoice) {
  auto window = Start();
  // ChooseDestination returns where the chooser opened, which is the home folder while neither
  // folder has been chosen.
  EXPECT_EQ(ChooseDestination(*window, dst_), QDir::homePath()) << "neither folder chosen yet";
  EXPECT_EQ(window->DestinationField()->text(), Q(dst_));
  EXPECT_EQ(window->DestinationField()->toolTip(), Q(dst_));
}

TEST_F(MainWindowTest, DoubleClickOpensTheFirstSelectedRow) {
  for (const char* name : {"a.jww", "b.jww", "c.jww"}) WriteBytes(src_ / name, B("x"));
  auto window = Start();
  QStringList opened;
  // The opener is replaced by a recorder that reports success, so no real program starts.
  window->SetFileOpener([&](const QString& path) {
    opened << path;
    return true;
  });
  ChooseSourceFolder(*window, src_);
  QTreeWidget* list = List(*window);
  const auto centre = [&](int row) { return list->visualItemRect(list->topLevelItem(row)).center(); };

  // Click b, then Shift+double-click c: both are selected, c is under the mouse.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre(1));
  // Shift extends the selection from b to c. The row opened is the first selected, b, not c under
  // the mouse.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(2));
  ASSERT_EQ(list->selectedItems().size(), 2);
  // Opening happens after the event loop runs, so the test waits for the recorder.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, kPollDeadlineMs));
  EXPECT_EQ(opened, QStringList{Q(src_ / "b.jww")});
  EXPECT_EQ(Status(*window), QStringLiteral("ファイル「") + Q(src_ / "b.jww") + QStringLiteral("」"));
}

TEST_F(MainWindowTest, SettingsDialogOpensCentredAndCancelKeepsTheRules) {
  auto window = Start();
  ModalAnswerer answerer;
  QPoint dialogCentre;
  answerer.OnOtherModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<SettingsDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // The centres may differ by at most 2 pixels in Manhattan length, allowing for rounding.
    dialogCentre = dialog->frameGeometry().center();
    // A change made in the dialog and then cancelled must not reach the saved rules.
    PickItem(dialog->AllLayersSelectors().group, 4);
    dialog->reject();
  });
  QTest::mouseClick(window->SettingsButton(), Qt::LeftButton);
  EXPECT_LE((dialogCentre - window->frameGeometry().center()).manhattanLength(), 2);
  EXPECT_FALSE(fs::exists(app_ / "stratomat.dat")) << "nothing to save after Cancel";

  // After the dialog closes, choosing in the tree still updates the window.
  ChooseSourceFolder(*window, src_);  // the tree is still followed
  // Closing writes the settings file, whose rules must still equal the defaults.
  window->close();
  Settings saved;
  ASSERT_EQ(LoadSettings(Locations().settingsFile, saved).outcome, SettingsLoad::Loaded);
  EXPECT_EQ(saved.rules, ConversionRules{});
}

TEST_F(MainWindowTest, OkInTheSettingsDialogSavesTheSettingsFileAtOnce) {
  auto window = Start();
  ModalAnswerer answerer;
  answerer.OnOtherModal([](QWidget* modal) {
    auto* dialog = qobject_cast<SettingsDialog*>(modal);
    PickItem(dialog->AllLayersSelectors().layer, 6);  // all layers to layer "５"
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(window->SettingsButton(), Qt::LeftButton);

  ASSERT_TRUE(fs::exists(app_ / "stratomat.dat")) << "saved before the window closes";
  Settings saved;
  ASSERT_EQ(LoadSettings(Locations().settingsFile, saved).outcome, SettingsLoad::Loaded);
  EXPECT_EQ(saved.rules.allRule, (LayerTarget{-1, 5}));
  // The window's default width is saved together with the rule.
  EXPECT_EQ(saved.windowWidth, 600);
}

TEST_F(MainWindowTest, ClosingSavesWhatTheNextStartRestores) {
  Settings expected;
  {
    auto window = Start();
    window->setGeometry(30, 40, 700, 500);
    // The splitter sizes 150 and 547 are expected back as a pane width of 150.
    window->findChild<QSplitter*>()->setSizes({150, 547});
    ChooseSourceFolder(*window, src_);
    ChooseDestination(*window, dst_);
    PickItem(window->FilterBox(), 3);
    WaitForListing(*window);
    // A width set by hand on column 2 must survive saving.
    List(*window)->setColumnWidth(2, 123);

    ModalAnswerer answerer;
    answerer.OnOtherModal([](QWidget* modal) {
      // Moving the dialog before OK is expected to save its position as dialogLeft and dialogTop.
      modal->move(11, 22);
      auto* dialog = qobject_cast<SettingsDialog*>(modal);
      // Item 5 of row 0's layer selector is expected back as pairRules[0].lay equal to 4.
      PickItem(dialog->PairRowSelectors(0).layer, 5);
      QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(window->SettingsButton(), Qt::LeftButton);
    window->close();

    expected.windowLeft = 30;
    expected.windowTop = 40;
    expected.windowWidth = 700;
    expected.windowHeight = 500;
    expected.paneWidth = 150;
    expected.sourceFolder = FromFsPath(src_);
    expected.destinationFolder = FromFsPath(dst_);
    expected.filterIndex = 3;
    // The other column widths depend on the listed contents, so they are taken from the list
    // itself.
    for (int column = 0; column < 6; ++column) expected.columnWidths[column] = List(*window)->columnWidth(column);
    expected.columnWidths[2] = 123;
    expected.dialogLeft = 11;
    expected.dialogTop = 22;
    expected.rules.mode = ByGroupAndLayer;  // a value chosen in the 1:1 rows selects them
    expected.rules.pairRules[0].lay = 4;
    Settings saved;
    ASSERT_EQ(LoadSettings(Locations().settingsFile, saved).outcome, SettingsLoad::Loaded);
    EXPECT_EQ(saved, expected);
  }

  // What a window killed while images went through the work folder left there.
  fs::create_directories(app_ / "TEMP" / "stratomat-99999999-w1");
  WriteBytes(app_ / "TEMP" / "stratomat-99999999-w1" / "left.png", B("x"));
  // Four restarts: the window comes back exactly each time, never drifting.
  for (int restart = 0; restart < 4; ++restart) {
    SCOPED_TRACE(restart);
    auto window = Start();
    EXPECT_EQ(window->geometry(), QRect(30, 40, 700, 500));
    EXPECT_EQ(window->TreePane()->width(), 150);
    EXPECT_EQ(window->SourceFolderLabel()->text(), QStringLiteral("参照フォルダ：") + Q(src_));
    EXPECT_EQ(window->FilterBox()->currentIndex(), 3);
    // The restored folder is shown, but SelectFolder stays empty because the user has not clicked
    // in the tree.
    EXPECT_TRUE(window->findChild<FolderTree*>()->SelectFolder().isEmpty());
    window->close();
  }
  EXPECT_FALSE(fs::exists(app_ / "TEMP")) << "a killed window's leftovers go at the next start";
  Settings again;
  ASSERT_EQ(LoadSettings(Locations().settingsFile, again).outcome, SettingsLoad::Loaded);
  // The list refits its columns to each folder, so only the remaining fields are compared exactly.
  expected.columnWidths = again.columnWidths;  // the list fits its columns to each folder
  EXPECT_EQ(again, expected);
}

TEST_F(MainWindowTest, ADamagedSettingsFileIsKeptAsideWithOneWarning) {
  // A file holding only these few bytes cannot be a valid settings file.
  WriteBytes(app_ / "stratomat.dat", B("12\r\n"));
  ModalAnswerer answerer;
  auto window = Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.texts().empty(); }, kPollDeadlineMs));
  EXPECT_TRUE(answerer.texts()[0].startsWith(QStringLiteral("設定ファイルが壊れているため")))
      << answerer.texts()[0].toStdString();
  EXPECT_EQ(answerer.icons()[0], QMessageBox::Warning);
  // The damaged file is kept aside under .damaged with its exact bytes.
  EXPECT_EQ(ReadBytes(app_ / "stratomat.dat.damaged"), B("12\r\n"));
  // Closing then writes a fresh file holding the default rules.
  window->close();
  Settings saved;
  EXPECT_EQ(LoadSettings(Locations().settingsFile, saved).outcome, SettingsLoad::Loaded);
  EXPECT_EQ(saved.rules, ConversionRules{});
  // Only the single warning from startup is shown, nothing more at close.
  EXPECT_EQ(answerer.texts().size(), 1u);
}

TEST_F(MainWindowTest, ASettingsFileThatCannotBeWrittenIsReadAndLeftAloneWithAWord) {
  StoreFoldersAndRule({2, 5});
  const Bytes stored = ReadBytes(app_ / "stratomat.dat");
  ModalAnswerer answerer;
  // The window is built directly rather than through Start so that settingsReadOnly can be set on
  // its files.
  AppFiles files = Locations();
  files.settingsReadOnly = true;
  auto window = std::make_unique<MainWindow>(files);
  window->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.texts().empty(); }, kPollDeadlineMs));
  EXPECT_TRUE(answerer.texts()[0].startsWith(QStringLiteral("設定ファイルに書き込めないため")))
      << answerer.texts()[0].toStdString();
  EXPECT_NE(answerer.texts()[0].indexOf(Q(app_ / "stratomat.dat")), -1) << "the word names the file";
  EXPECT_EQ(window->SourceFolderLabel()->text(), QStringLiteral("参照フォルダ：") + Q(src_)) << "its folders are used";
  // The geometry is changed before closing so that any write would alter the file; its unchanged
  // bytes show that nothing was written.
  window->setGeometry(10, 10, 640, 480);
  window->close();
  EXPECT_EQ(ReadBytes(app_ / "stratomat.dat"), stored);
}

// A settings file that is there but cannot be read now (held by another program) starts
// the window on the defaults: neither OK in the settings dialog nor closing may write
// them over it.
TEST_F(MainWindowTest, ASettingsFileThatCannotBeReadIsLeftAsItWasWithAWord) {
  StoreFoldersAndRule({2, 5});
  const Bytes stored = ReadBytes(app_ / "stratomat.dat");
  ModalAnswerer answerer;
  // The Open fault is armed only around Start, so the settings read fails while later opens in the
  // test succeed.
  platform::FailNthCall(platform::FaultKind::Open, 1, {IoErrorKind::NoAccess, "Permission denied"});
  auto window = Start();
  platform::FailNthCall(platform::FaultKind::Open, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.texts().empty(); }, kPollDeadlineMs));
  const QString warning = answerer.texts()[0];
  EXPECT_TRUE(warning.startsWith(QStringLiteral("設定ファイルを読み込めないため"))) << warning.toStdString();
  EXPECT_NE(warning.indexOf(QStringLiteral("アクセス権がないか")), -1) << "the word names the cause";
  EXPECT_NE(warning.indexOf(QStringLiteral("起動し直して")), -1) << "and what to do";
  EXPECT_EQ(answerer.icons()[0], QMessageBox::Warning);

  answerer.OnOtherModal([](QWidget* modal) {
    auto* dialog = qobject_cast<SettingsDialog*>(modal);
    PickItem(dialog->AllLayersSelectors().layer, 6);
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(window->SettingsButton(), Qt::LeftButton);
  // Saving after OK would overwrite the stored rules with defaults, so the bytes must stay as read
  // before.
  EXPECT_EQ(ReadBytes(app_ / "stratomat.dat"), stored) << "OK saves nothing over it";
  window->setGeometry(10, 10, 640, 480);
  window->close();
  EXPECT_EQ(ReadBytes(app_ / "stratomat.dat"), stored) << "nor does closing";
  // The carry option's file is not created either.
  EXPECT_FALSE(fs::exists(app_ / "stratomat.ini"));
  EXPECT_EQ(answerer.texts().size(), 1u);
}

// Return on the focused Settings button must open the dialog, which is rejected straight away.
TEST_F(MainWindowTest, EnterPressesTheFocusedButton) {
  auto window = Start();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  ModalAnswerer answerer;
  bool opened = false;
  answerer.OnOtherModal([&](QWidget* modal) {
    opened = qobject_cast<SettingsDialog*>(modal) != nullptr;
    static_cast<QDialog*>(modal)->reject();
  });
  window->SettingsButton()->setFocus();
  QTest::keyClick(window->SettingsButton(), Qt::Key_Return);
  EXPECT_TRUE(opened);
}

TEST_F(MainWindowTest, AWindowStoredOffEveryScreenComesBackOntoOne) {
  Settings stored;
  // The stored position lies off every screen; the window must be moved onto the primary screen's
  // available area and keep its default 600 x 520 size.
  stored.windowLeft = 5000;
  stored.windowTop = -3000;
  ASSERT_TRUE(SaveSettings(Locations().settingsFile, stored));
  auto window = Start();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(window->geometry())) << window->x() << "," << window->y();
  EXPECT_EQ(window->size(), QSize(600, 520));
}

}  // namespace
}  // namespace stratomat
