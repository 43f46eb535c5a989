/*
 * Checks the main window controller outside conversion runs: what Start shows from stored
 * settings, and what closing writes back for the next Start to restore. It also covers the
 * settings dialog's OK and Cancel, where the folder chooser opens, reading the names inventory off
 * the window thread, and opening a file on a double-click. Settings reach the controller through
 * the file under app_ and are read back with LoadSettings and from the options file beside it.
 * Each check compares the fake view's recorded calls, filtered by prefix, with an expected
 * sequence.
 */
#include "ui/main_window_controller.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/settings.h"
#include "support/one_line_drawings.h"
#include "ui/fake_main_window_view.h"
#include "ui/inventory_reading.h"
#include "ui/window_texts.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using Calls = std::vector<std::string>;

// Without a settings file, the home folder is listed and the JW files filter chosen. A stored
// source that no longer exists is not selected; the home folder is revealed instead, and listing
// stops at a missing-folder status with no column fit.
TEST_F(MainWindowControllerTest, StartShowsTheStoredSettingsAndListsTheSourceFolderOrHomeOnAFirstStart) {
  struct Case {
    const char* name;
    bool stored;
    bool sourceMissing;
  };
  for (const Case& c : {Case{"a first start, no settings file", false, false}, Case{"the stored folders", true, false},
                        Case{"a stored source folder since removed", true, true}}) {
    SCOPED_TRACE(c.name);
    // The app folder is emptied so no settings file from an earlier case carries over.
    fs::remove_all(app_);
    fs::create_directories(app_);
    if (c.stored) Store(StoredFolders());
    const std::u16string source = c.sourceMissing ? FromFsPath(dir_.path() / "gone") : FromFsPath(src_);
    // The removed source replaces the stored one, overwriting what Store wrote just above.
    if (c.sourceMissing) {
      Settings settings = StoredFolders();
      settings.sourceFolder = source;
      Store(settings);
    }
    view_.Forget();
    Start();

    const std::string shown = c.stored ? U8(source) : U8(view_.home);
    // The destination shows empty on a first start.
    Calls expected{"Controls", "Destination: " + (c.stored ? U8(FromFsPath(dst_)) : std::string())};
    expected.push_back(c.sourceMissing ? "Tree reveal: " + U8(view_.home) : "Tree select: " + shown);
    expected.push_back("Caption: " + U8(texts::kFolderCaption) + shown);
    expected.push_back("List cleared");
    expected.push_back("Status: " + U8(texts::kSearching));
    if (c.sourceMissing) {
      expected.push_back("Status: " + U8(texts::kSourceFolderMissing));
    } else {
      expected.push_back("Columns fit");
      expected.push_back("Status: " + U8(ListedStatusText(0)));
    }
    EXPECT_EQ(view_.Calls({"Controls", "Destination", "Tree", "Caption", "List", "Columns", "Status"}), expected);
    // With stored settings the filter index is 0; on a first start it is the JW filter.
    EXPECT_EQ(view_.controls.filterIndex, c.stored ? 0 : kJwFilesFilter);
    controller_.reset();
  }
}

// The controller is built by hand rather than through Start, so its calls can be checked before
// any queued task runs. The warning arrives only once listing has finished and the posted tasks
// have run, and it arrives exactly once.
TEST_F(MainWindowControllerTest, ADamagedSettingsFileIsSaidOnceAfterTheWindowHasAppeared) {
  WriteBytes(app_ / "stratomat.dat", B("not settings"));
  controller_ = std::make_unique<MainWindowController>(Files(), view_);
  view_.controller = controller_.get();
  controller_->Start();
  EXPECT_TRUE(view_.Calls({"Tell"}).empty()) << "not before the window is there";
  ASSERT_TRUE(view_.tasks.PumpUntil([&] { return !controller_->Listing(); }));
  view_.tasks.RunPosted();
  const Calls told = view_.Calls({"Tell"});
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rfind("Tell warning: ", 0), 0u);
}

// Window place, pane width, filter, column widths, destination and source go to the settings file.
// The settings dialog's size goes to a separate options file beside it, read with
// LoadWindowOptions. The place 30, 40 and the size 500 by 600 are what the test expects from the
// fake view's cancelled dialog.
TEST_F(MainWindowControllerTest, ClosingSavesWhatTheWindowHoldsAndTheNextStartShowsIt) {
  Store(StoredFolders());
  Start();
  view_.controls = WindowControls{{100, 120, 700, 540}, 260, 3, {10, 20, 30, 40, 50, 60}};
  const fs::path otherDestination = dir_.path() / "other";
  fs::create_directories(otherDestination);
  view_.chosenFolder = FromFsPath(otherDestination);
  controller_->ChooseDestination();
  controller_->OpenSettings();  // cancelled, but the dialog's place is kept
  EXPECT_TRUE(controller_->CloseRequested());
  EXPECT_TRUE(controller_->CloseRequested()) << "a second close writes nothing twice";

  Settings saved;
  ASSERT_EQ(LoadSettings(Files().settingsFile, saved).outcome, SettingsLoad::Loaded);
  EXPECT_EQ((ScreenRect{saved.windowLeft, saved.windowTop, saved.windowWidth, saved.windowHeight}),
            (ScreenRect{100, 120, 700, 540}));
  EXPECT_EQ(saved.paneWidth, 260);
  EXPECT_EQ(saved.filterIndex, 3);
  EXPECT_EQ(saved.columnWidths, (std::array<int, 6>{10, 20, 30, 40, 50, 60}));
  EXPECT_EQ(saved.destinationFolder, FromFsPath(otherDestination));
  EXPECT_EQ(saved.sourceFolder, FromFsPath(src_));
  EXPECT_EQ(saved.dialogLeft, 30);
  EXPECT_EQ(saved.dialogTop, 40);
  EXPECT_EQ(saved.rules.allRule, (LayerTarget{2, 5}));
  const WindowOptions options = LoadWindowOptions(OptionsFileBeside(Files().settingsFile));
  EXPECT_EQ(options.settingsDialogWidth, 500);
  EXPECT_EQ(options.settingsDialogHeight, 600);

  // The controls are kept before the reset so the restart can be compared with what was closed.
  const WindowControls closedWith = view_.controls;
  controller_.reset();
  view_.Forget();
  Start();
  EXPECT_EQ(view_.controls, closedWith);
  EXPECT_EQ(controller_->Destination(), FromFsPath(otherDestination));
  controller_->OpenSettings();
  EXPECT_EQ(view_.settingsOpenedAt.width, 500) << "the dialog opens at its last size";
  EXPECT_EQ(view_.settingsOpenedAt.height, 600);
}

// False comes first: once a stored OK has written the file, it would still exist in the following
// pass.
TEST_F(MainWindowControllerTest, OkInTheSettingsDialogSavesAtOnceAndCancelSavesNothing) {
  Start();
  for (const bool stored : {false, true}) {
    view_.settingsStored = stored;
    controller_->OpenSettings();
    EXPECT_EQ(fs::exists(app_ / "stratomat.dat"), stored);
  }
}

// Each case removes the better choices, so the next one in the order is used. With no chosen
// folder the dialog counts as cancelled, and the destination stays as stored.
TEST_F(MainWindowControllerTest, TheFolderChooserStartsAtTheDestinationElseTheSourceElseHome) {
  struct Case {
    const char* name;
    bool destinationThere;
    bool sourceThere;
    fs::path expected;
  };
  for (const Case& c :
       {Case{"the destination", true, true, dst_}, Case{"no destination: the source", false, true, src_},
        Case{"neither: home", false, false, home_}}) {
    SCOPED_TRACE(c.name);
    Settings settings = StoredFolders();
    if (!c.destinationThere) settings.destinationFolder = FromFsPath(dir_.path() / "no destination");
    if (!c.sourceThere) settings.sourceFolder = FromFsPath(dir_.path() / "no source");
    Store(settings);
    view_.Forget();
    Start();
    view_.chosenFolder.reset();  // cancelled: nothing changes
    view_.calls.clear();
    controller_->ChooseDestination();
    EXPECT_EQ(view_.Calls({"Choose folder", "Destination"}),
              (Calls{"Choose folder: " + U8(texts::kDestinationDialogTitle) + " at " + U8(FromFsPath(c.expected))}));
    EXPECT_EQ(controller_->Destination(), settings.destinationFolder);
    controller_.reset();
  }
}

// With nothing selected, the user is told and sent to the list, with no busy state and no
// inventory. In the second pass the window closes while reading: CloseRequested returns true at
// once and the reading still ends with the same busy and status calls. Only the table is not
// shown.
TEST_F(MainWindowControllerTest, TheNamesListIsReadOffTheWindowsThreadAndNotShownOnceTheWindowCloses) {
  Store(StoredFolders());
  WriteJww(src_ / "a.jww");
  Start();
  const std::string listed = "Status: " + U8(ListedStatusText(1));

  // Nothing selected: said, and the list is where to act.
  controller_->ShowInventory();
  EXPECT_EQ(view_.Calls({"Tell", "Focus", "Inventory", "Busy"}),
            (Calls{"Tell message: " + U8(texts::kNoFileSelected), "Focus: list"}));

  for (const bool closeWhileReading : {false, true}) {
    SCOPED_TRACE(closeWhileReading ? "closed while reading" : "read");
    view_.calls.clear();
    view_.selected = {u"a.jww"};
    controller_->ShowInventory();
    if (closeWhileReading) {
      EXPECT_TRUE(controller_->CloseRequested());
    }
    // The reading runs off the window thread, so the view's tasks are pumped until it ends, and
    // then the posted results are run.
    ASSERT_TRUE(view_.tasks.PumpUntil([&] { return !controller_->ReadingInventory(); }));
    view_.tasks.RunPosted();
    Calls expected{"Inventory button off", "Busy", "Status: " + U8(InventoryReadingText(0, 1)), "Not busy",
                   "Inventory button on",  listed};
    if (!closeWhileReading) expected.push_back("Inventory shown");
    Calls seen = view_.Calls({"Inventory", "Busy", "Not busy", "Status"});
    // Only the start of the "Inventory shown" call is compared; the rest of it is not checked
    // here.
    if (!seen.empty() && seen.back().rfind("Inventory shown", 0) == 0) seen.back() = "Inventory shown";
    // Progress in between comes as the reading goes.
    std::erase(seen, "Status: " + U8(InventoryReadingText(1, 1)));
    EXPECT_EQ(seen, expected);
  }
}

// The first selected file is b.jww, not the alphabetically first, and it opens joined to the
// source folder. With no selection the user is told instead.
TEST_F(MainWindowControllerTest, ADoubleClickOpensTheFirstSelectedFileOrSaysWhyNot) {
  Store(StoredFolders());
  Start();
  controller_->OpenFirstSelected();
  view_.selected = {u"b.jww", u"a.jww"};
  controller_->OpenFirstSelected();
  EXPECT_EQ(view_.Calls({"Tell", "Open"}), (Calls{"Tell message: " + U8(texts::kNoFileSelected),
                                                  "Open: " + U8(JoinPath(FromFsPath(src_), u"b.jww"))}));
}

}  // namespace
}  // namespace stratomat
