/*
 * Tests of the main window, driven through its real Win32 controls: listing and sorting a folder,
 * odd file names, the folder tree, double-click opening, converting, cancelling or closing
 * mid-run, a damaged settings file, the saved window place, and the preview. Each test writes
 * files into the fixture's source folder, optionally stores settings, then calls Start, which
 * opens the window and waits for the listing and the tree walk. The test then clicks or sends
 * messages and pumps the message loop until the window's state settles. Results are read from the
 * recorded prompts, the destination folder and the text the controls show. GatedConverter holds
 * every conversion until the test opens its Gate, so cancel and close can act while a run is under
 * way.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "app/listing.h"
#include "jww/jww_data.h"
#include "oldjw/jwc_data.h"
#include "support/one_line_drawings.h"
#include "ui/preview_rows.h"
#include "ui/window_texts.h"
#include "win/main_window_fixture.h"
#include "win/preview_window.h"
#include "win/screen_areas.h"
#include "win/wide_text.h"

namespace stratomat::win::testing {
namespace {

using stratomat::testing::LayerCodeInJwc;
using stratomat::testing::LayerCodeInJww;
using stratomat::testing::Utf8;
using stratomat::testing::WriteJwc;
using stratomat::testing::WriteJww;

TEST_F(MainWindowTest, ListsTheStoredFolderInNaturalOrderAndSortsByHeaderClicksWithTheArrow) {
  // Storing both folders makes Start list src_ at once.
  StoreFoldersAndRule({-1, -1});
  // b.txt is not one of Jw_cad's kinds, which the filter shows at a first start.
  for (const char16_t* name : {u"図10.jwc", u"図2.jwc", u"b.txt", u"A.jww"})
    WriteNamed(JoinPath(Text(src_), name), "x");
  WriteNamed(JoinPath(Text(src_), u"big.jwc"), std::string(100, 'x'));
  // A folder whose name ends in .jww is not a file, so it must not appear among the rows expected
  // below.
  fs::create_directories(src_ / "folder.jww");

  auto window = Start();
  EXPECT_EQ(window->folderTree().SelectedFolder(), Text(src_)) << "the tree shows the stored folder";
  FileListView& list = window->fileList();
  // Natural order compares digit runs as numbers, so 図2 comes before 図10; b.txt and the folder are
  // filtered out, leaving four rows.
  EXPECT_EQ(ShownNames(list), (std::vector<std::u16string>{u"A.jww", u"big.jwc", u"図2.jwc", u"図10.jwc"}));
  // ArrowOn gives 1 for an ascending arrow, -1 for descending and 0 for none, as the size clicks
  // below show.
  EXPECT_EQ(list.ArrowOn(0), 1);
  EXPECT_EQ(window->statusLine().Status(), ListedStatusText(4));

  // big.jwc holds 100 bytes and every other file holds one, so an ascending size sort puts it
  // last.
  ClickHeader(list, 4);  // size, ascending
  EXPECT_EQ(ShownNames(list).back(), u"big.jwc");
  EXPECT_EQ(list.ArrowOn(4), 1);
  EXPECT_EQ(list.ArrowOn(0), 0);
  ClickHeader(list, 4);  // and descending
  EXPECT_EQ(ShownNames(list).front(), u"big.jwc");
  EXPECT_EQ(list.ArrowOn(4), -1);

  // Each caption as the shared layer names it.
  for (int column = 0; column < kColumnCount; ++column) {
    wchar_t caption[64] = {};
    LVCOLUMNW heading{};
    heading.mask = LVCF_TEXT;
    heading.pszText = caption;
    heading.cchTextMax = 64;
    // ListView_GetColumn copies at most cchTextMax characters into the zeroed buffer, which keeps
    // the caption terminated.
    ASSERT_TRUE(ListView_GetColumn(list.hwnd(), column, &heading));
    EXPECT_EQ(std::u16string(caption, caption + lstrlenW(caption)), ColumnCaption(column));
  }

  // Ctrl+A selects every row.
  NMLVKEYDOWN key{};
  key.hdr.hwndFrom = list.hwnd();
  key.hdr.code = LVN_KEYDOWN;
  key.wVKey = 'A';
  // The notification carries only the 'A' key, so Ctrl is set in this thread's keyboard state for
  // the window to see it held, then cleared so later keys are not read as Ctrl combinations.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  SendMessageW(window->hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&key));
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(list.SelectedNames().size(), 4u);
}

TEST_F(MainWindowTest, ANameThatIsNotValidTextIsListedAndSelectedUnderItsOwnCodeUnits) {
  StoreFoldersAndRule({-1, -1});
  // A lone high surrogate is not valid UTF-16, so the name can only be compared by its raw code
  // units.
  const std::u16string odd = u"odd\xD800.jww";
  // Windows keeps such names; wine's Unix file systems cannot.
  if (!WriteNamed(JoinPath(Text(src_), odd), "x")) GTEST_SKIP() << "this file system cannot hold the name";
  auto window = Start();
  EXPECT_EQ(ShownNames(window->fileList()), std::vector<std::u16string>{odd});
  window->fileList().SelectAll();
  EXPECT_EQ(window->fileList().SelectedNames(), std::vector<std::u16string>{odd});
}

TEST_F(MainWindowTest, ChoosingAFolderInTheTreeListsItAndDoubleClickOpensTheFirstSelectedFile) {
  WriteBytes(src_ / "plan.jww", B("x"));
  WriteBytes(src_ / "note.jwk", B("x"));
  std::vector<std::u16string> opened;
  auto window = Start();
  // The opener is replaced so a double click records the path instead of starting a program.
  window->SetFileOpener([&](const std::u16string& path) {
    opened.push_back(path);
    return true;
  });
  ASSERT_TRUE(window->folderTree().SelectFolder(Text(src_)));
  // Each branch on the way is listed off the window's thread.
  ASSERT_TRUE(PumpUntil([&] { return !window->folderTree().Selecting(); }));
  EXPECT_EQ(window->SourceFolder(), Text(src_));
  WaitForList(*window);
  EXPECT_EQ(ShownNames(window->fileList()), (std::vector<std::u16string>{u"note.jwk", u"plan.jww"}));

  SelectNames(window->fileList(), {u"plan.jww", u"note.jwk"});
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = window->fileList().hwnd();
  click.hdr.code = NM_DBLCLK;
  SendMessageW(window->hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
  ASSERT_EQ(opened.size(), 1u);
  // plan.jww was named first in the selection, but note.jwk is opened because it is the first
  // selected row in list order.
  EXPECT_EQ(opened[0], Text(src_ / "note.jwk"));
}

TEST_F(MainWindowTest, ConvertWritesTheSelectedFilesAndSummarisesOnce) {
  StoreFoldersAndRule({2, 5});
  WriteJwc(src_ / "plan.jwc");
  WriteJww(src_ / "plan.jww");
  WriteJwc(src_ / "other.jwc");
  // An older file already in the destination is kept as plan.jwc.BAK, which the summary counts as
  // one backup.
  WriteBytes(dst_ / "plan.jwc", B("earlier"));

  auto window = Start();
  SelectNames(window->fileList(), {u"plan.jwc", u"plan.jww"});
  ConvertAndWait(*window);

  ASSERT_EQ(prompts_.summaries.size(), 1u);
  EXPECT_EQ(prompts_.summaries[0].text,
            u"2個のファイルを変換しました。\n保存先にあった1個のファイルをバックアップ（.BAK）に残しました。");
  EXPECT_FALSE(prompts_.summaries[0].warning);
  // Rule {2, 5} shows as layer code 0x25 in both the jwc and the jww output.
  EXPECT_EQ(LayerCodeInJwc(dst_ / "plan.jwc"), 0x25);
  EXPECT_EQ(LayerCodeInJww(dst_ / "plan.jww"), 0x25);
  EXPECT_EQ(ReadBytes(dst_ / "plan.jwc.BAK"), B("earlier"));
  // other.jwc was not selected, so nothing is written for it.
  EXPECT_FALSE(fs::exists(dst_ / "other.jwc"));
  EXPECT_TRUE(window->convertButton().Enabled());
  EXPECT_TRUE(prompts_.messages.empty());
}

// Converters whose every file waits until released, so a test can act mid-run.
struct Gate {
  // Set by the test to release every waiting conversion.
  std::atomic<bool> open = false;
  // Counts the conversions that have reached Convert.
  std::atomic<int> entered = 0;
};

class GatedConverter : public FileConverter {
 public:
  explicit GatedConverter(Gate& gate) : gate_(gate) {}
  bool Check(ByteSpan, FailureReason*) override { return true; }
  ConvertOutcome Convert(ByteSpan, ByteSink& out, const ConversionRules&, const ConvertOptions&, MoveReport*,
                         FailureReason*) override {
    ++gate_.entered;
    while (!gate_.open) Sleep(5);
    const std::uint8_t byte = 'c';
    return out.Write(&byte, 1) ? ConvertOutcome::Written : ConvertOutcome::WriteFailed;
  }

 private:
  Gate& gate_;
};

TEST_F(MainWindowTest, ProgressShowsAfterHalfASecondAndCancelStopsTheRunBetweenFiles) {
  StoreFoldersAndRule({-1, -1});
  for (int i = 0; i < 6; ++i) WriteBytes(src_ / ("f" + std::to_string(i) + ".jwc"), B("x"));
  Gate gate;
  auto window = Start([&gate] {
    ConverterSet set;
    set.Add(u".jwc", std::make_unique<GatedConverter>(gate));
    return set;
  });
  window->fileList().SelectAll();
  Click(window->convertButton());
  ASSERT_TRUE(window->RunInProgress());
  EXPECT_FALSE(window->convertButton().Enabled());
  // The progress window appears only after a delay, so the wait allows up to 3000 ms.
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(window->progressWindow().hwnd()) != FALSE; }, 3000));

  Click(window->progressWindow().cancelButton());
  // Once pressed, the cancel button is disabled.
  EXPECT_FALSE(window->progressWindow().cancelButton().Enabled());
  // Opening the gate lets the files already in Convert finish; the cancel then stops the run
  // before the remaining files.
  gate.open = true;
  ASSERT_TRUE(PumpUntil([&] { return !window->RunInProgress() && !prompts_.summaries.empty(); }));
  EXPECT_FALSE(IsWindowVisible(window->progressWindow().hwnd()));
  const std::u16string& text = prompts_.summaries[0].text;
  EXPECT_NE(text.find(u"中止したため"), std::u16string::npos) << Utf8(text);
  EXPECT_TRUE(prompts_.summaries[0].warning);
  // Files already converted stay; not all six were.
  std::size_t written = 0;
  for (const auto& entry : fs::directory_iterator(dst_)) written += entry.is_regular_file();
  // With two workers, some files may already be in Convert when Cancel is pressed, so the only
  // bound checked is fewer than six.
  EXPECT_LT(written, 6u);
}

// Closing during a run asks first, then stops after the file being converted and closes,
// saving the settings; nothing is summarised for a window that is gone.
TEST_F(MainWindowTest, ClosingDuringARunAsksThenClosesAfterTheCurrentFile) {
  StoreFoldersAndRule({2, 5});
  for (int i = 0; i < 4; ++i) WriteBytes(src_ / ("f" + std::to_string(i) + ".jwc"), B("x"));
  Gate gate;
  auto window = Start([&gate] {
    ConverterSet set;
    set.Add(u".jwc", std::make_unique<GatedConverter>(gate));
    return set;
  });
  // Removing the file means that if it exists afterwards, the closing wrote it.
  fs::remove(app_ / "stratomat.ini");  // written again only by the closing
  window->fileList().SelectAll();
  Click(window->convertButton());
  ASSERT_TRUE(window->RunInProgress());
  SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
  // The close asks exactly one question, and while the current file finishes the status line says
  // the window will quit.
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0], texts::kExitDuringRunQuestion);
  EXPECT_EQ(window->statusLine().Status(), texts::kQuittingAfterFile);
  gate.open = true;
  // hwnd becomes null once the window is destroyed after the gated file completes.
  EXPECT_TRUE(PumpUntil([&] { return window->hwnd() == nullptr; }));
  EXPECT_TRUE(prompts_.summaries.empty());
  EXPECT_TRUE(fs::exists(app_ / "stratomat.ini"));
}

TEST_F(MainWindowTest, ADamagedSettingsFileIsMovedAsideAndSaidOnce) {
  // Content that does not parse as settings: the file is renamed with .damaged, and the rules fall
  // back to their defaults.
  WriteBytes(app_ / "stratomat.dat", B("64\r\n64\r\nnot settings\r\n"));
  auto window = Start();
  // The message about the damage is checked only after a short pump.
  Pump(100);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_NE(prompts_.messages[0].find(u"設定ファイルが壊れている"), std::u16string::npos);
  EXPECT_TRUE(fs::exists(app_ / "stratomat.dat.damaged"));
  EXPECT_EQ(window->Rules(), ConversionRules{});
}

TEST_F(MainWindowTest, ClosingSavesThePlaceAndTheNextStartRestoresIt) {
  StoreFoldersAndRule({-1, -1});
  {
    auto window = Start();
    // The block destroys the window after closing, so the second Start reads only what the close
    // saved.
    PlaceWindow(window->hwnd(), ScreenRect{100, 120, 640, 400});
    SendMessageW(window->hwnd(), WM_CLOSE, 0, 0);
  }
  Settings saved;
  ASSERT_EQ(LoadSettings(Files().settingsFile, saved).outcome, SettingsLoad::Loaded);
  EXPECT_EQ(saved.windowLeft, 100);
  EXPECT_EQ(saved.windowTop, 120);
  EXPECT_EQ(saved.windowWidth, 640);
  EXPECT_EQ(saved.windowHeight, 400);
  EXPECT_EQ(saved.sourceFolder, Text(src_));

  auto window = Start();
  const ScreenRect restored = WindowPlace(window->hwnd());
  EXPECT_EQ(restored.left, 100);
  EXPECT_EQ(restored.top, 120);
  EXPECT_EQ(restored.width, 640);
  EXPECT_EQ(restored.height, 400);
}

TEST_F(MainWindowTest, APlaceOnNoScreenIsMovedOntoOne) {
  Settings stored;
  // A corner at 30000,30000 lies outside every work area, so Start must move the window onto a
  // screen.
  stored.windowLeft = 30000;
  stored.windowTop = 30000;
  ASSERT_TRUE(SaveSettings(Files().settingsFile, stored));
  auto window = Start();
  const ScreenRect placed = WindowPlace(window->hwnd());
  bool onAScreen = false;
  for (const ScreenRect& area : WorkAreas()) {
    // Each area is checked half-open: left and top inclusive, right and bottom exclusive.
    onAScreen |= placed.left >= area.left && placed.top >= area.top && placed.left < area.left + area.width &&
                 placed.top < area.top + area.height;
  }
  EXPECT_TRUE(onAScreen) << placed.left << "," << placed.top;
}

}  // namespace
}  // namespace stratomat::win::testing

namespace stratomat::win::testing {
namespace {

PreviewWindow* ShownPreview() {
  HWND found = FindWindowW(nullptr, Wide(texts::kPreviewTitle).c_str());
  return found ? dynamic_cast<PreviewWindow*>(Window::From(found)) : nullptr;
}

TEST_F(MainWindowTest, PreviewShowsWhatWouldMoveWritesNothingAndItsConvertConverts) {
  StoreFoldersAndRule({2, 5});
  WriteJww(src_ / "plan.jww");
  WriteBytes(src_ / "bad.jww", B("not a drawing"));
  auto window = Start();
  SelectNames(window->fileList(), {u"plan.jww", u"bad.jww"});

  std::vector<std::u16string> lines;
  bool wroteNothing = false;
  // Queued before the click so it acts on the preview once that window is shown; 300 is the delay
  // passed to Soon.
  Soon(
      [&] {
        PreviewWindow* preview = ShownPreview();
        ASSERT_NE(preview, nullptr);
        lines = preview->ShownLines();
        // An empty destination while the preview is open shows that previewing writes nothing.
        wroteNothing = fs::is_empty(dst_);
        Click(preview->convertButton());
      },
      300);
  Click(window->previewButton());
  ASSERT_TRUE(PumpUntil([&] { return !window->RunInProgress() && !prompts_.summaries.empty(); }));

  EXPECT_TRUE(wroteNothing);
  // Three lines are expected: bad.jww's failure, plan.jww's name line, then its move from 1-3 to
  // 2-5.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find(u"bad.jww|"), std::u16string::npos) << Utf8(lines[0]);
  EXPECT_EQ(lines[1].substr(0, lines[1].find(u'|')), u"plan.jww");
  EXPECT_NE(lines[2].find(u"1-3 → 2-5"), std::u16string::npos) << Utf8(lines[2]);
  EXPECT_EQ(LayerCodeInJww(dst_ / "plan.jww"), 0x25);
}

}  // namespace
}  // namespace stratomat::win::testing
