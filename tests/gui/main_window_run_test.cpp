/*
 * Drives the main window through whole conversion runs from the user's side. Each test writes
 * drawings into the fixture's source folder, starts a window on stored folders and a rule, selects
 * rows, and clicks Convert, Preview, Settings or close. A ModalAnswerer records and answers every
 * message box or dialog that opens. Outcomes are read back from the destination and application
 * folders, the status bar and the recorded texts. GatedRunTest maps .jww to a GatedConverter that
 * shares a Gate with the test (mutex, condition variable, allowed count, started counter), so a
 * worker can be held inside a file while progress, cancelling and closing are observed in a fixed
 * order.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "app/settings.h"
#include "gui/main_window_fixture.h"
#include "gui/preview_dialog.h"
#include "gui/run_progress_dialog.h"
#include "gui/settings_dialog.h"
#include "jww/jww_data.h"
#include "oldjw/jwc_data.h"
#include "support/gated_converter.h"
#include "support/one_line_drawings.h"

namespace stratomat {
namespace {

using namespace testing;

// Two of three source files are selected. The destination already holds one of their names, which
// is what produces the second sentence of the summary about a backup.
TEST_F(MainWindowTest, ConvertWritesTheSelectedFilesWithTheStoredRulesAndSaysSoOnce) {
  StoreFoldersAndRule({2, 5});
  WriteJwc(src_ / "plan.jwc");
  WriteJww(src_ / "plan.jww");
  WriteJwc(src_ / "other.jwc");
  // This earlier copy must come back as plan.jwc.BAK with its bytes unchanged, while plan.jwc
  // itself is overwritten by the converted drawing.
  WriteBytes(dst_ / "plan.jwc", B("earlier"));

  auto window = Start();
  EXPECT_EQ(List(*window)->findItems("plan.jwc", Qt::MatchExactly).value(0)->text(5), "DOS");
  EXPECT_EQ(List(*window)->findItems("plan.jww", Qt::MatchExactly).value(0)->text(5), "600");
  Select(*window, {"plan.jwc", "plan.jww"});
  ModalAnswerer answerer;
  ConvertAndWait(*window, answerer, 1);

  ASSERT_EQ(answerer.texts().size(), 1u);
  EXPECT_EQ(
      answerer.texts()[0],
      QStringLiteral("2個のファイルを変換しました。\n保存先にあった1個のファイルをバックアップ（.BAK）に残しました。"));
  // The status bar carries only the count sentence of the summary; the backup note appears only in
  // the box.
  EXPECT_EQ(Status(*window), QStringLiteral("2個のファイルを変換しました。"));
  // Both formats are expected to hold the same layer code after the stored rule is applied.
  EXPECT_EQ(LayerCodeInJwc(dst_ / "plan.jwc"), 0x25);
  EXPECT_EQ(LayerCodeInJww(dst_ / "plan.jww"), 0x25);
  EXPECT_EQ(ReadBytes(dst_ / "plan.jwc.BAK"), B("earlier"));
  // other.jwc is in the source but was not selected, so nothing of it may reach the destination.
  EXPECT_FALSE(fs::exists(dst_ / "other.jwc"));
  // Convert must be usable again once the run is over.
  EXPECT_TRUE(window->ConvertButton()->isEnabled());
}

// A drawing whose line on 1-3 lies in a group drawn at 1/100, beside group 2 at 1/50.
void WriteJwwWithScales(const fs::path& path) {
  TJwwData drawing = LineOnOneThree();
  // All sixteen group records are set to 1/100, then group 2 is changed to 1/50, so moving the
  // line into group 2 crosses a scale change that the preview must list.
  drawing.EntLgrp.assign(16, TEntJwwLayerGroup{.adScale = 100});
  drawing.EntLgrp[2].adScale = 50;
  WriteJww(drawing, path);
}

TEST_F(MainWindowTest, PreviewShowsWhatWouldMoveWritesNothingAndItsConvertButtonConverts) {
  StoreFoldersAndRule({2, 5});
  WriteJwwWithScales(src_ / "plan.jww");
  WriteBytes(src_ / "note.txt", B("not a drawing"));
  // A .jww name whose few bytes are not a readable drawing. The preview should mark it as
  // unreadable rather than skip it as foreign.
  WriteBytes(src_ / "bad.jww", B("JwwData."));
  auto window = Start();
  Select(*window, {"plan.jww", "note.txt", "bad.jww"});

  ModalAnswerer answerer;
  QStringList rows;
  bool wroteNothing = false;
  // The handler runs while the preview is modal, so checking the destination here proves that
  // previewing wrote nothing before its own Convert button was pressed.
  answerer.OnOtherModal([&](QWidget* modal) {
    auto* preview = qobject_cast<PreviewDialog*>(modal);
    ASSERT_NE(preview, nullptr);
    wroteNothing = fs::is_empty(dst_);
    const QTreeWidget* tree = preview->Rows();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* file = tree->topLevelItem(i);
      // Each file row is recorded as name, status and column 2. section() cuts the status at the
      // first full-width colon, so any detail after it does not enter the comparison.
      rows << file->text(0) + "|" + file->text(1).section(QStringLiteral("："), 0, 0) + "|" + file->text(2);
      // Child rows hold the layer moves and the scale note, recorded with their columns 0 and 2.
      for (int c = 0; c < file->childCount(); ++c)
        rows << "  " + file->child(c)->text(0) + "|" + file->child(c)->text(2);
    }
    // Pressing the preview's Convert starts a real run on the same selection. The run's summary is
    // the one text the answerer collects.
    QTest::mouseClick(preview->ConvertButton(), Qt::LeftButton);
  });
  QTest::mouseClick(window->PreviewButton(), Qt::LeftButton);
  // The wait ends only when a summary exists and the run has finished, with ten times the usual
  // deadline for a full conversion.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !answerer.texts().empty() && !window->RunInProgress(); }, 10 * kPollDeadlineMs));

  EXPECT_TRUE(wroteNothing);
  // The expected row order is bad, note, plan, by name, not the selection order plan, note, bad.
  EXPECT_EQ(rows, (QStringList{QStringLiteral("bad.jww|読み込みできません|"),
                               QStringLiteral("note.txt|Jw_cad のファイルではありません（飛ばします）|"),
                               QStringLiteral("plan.jww|変換できます|1"), QStringLiteral("  1-3 → 2-5|1"),
                               QStringLiteral("  縮尺が異なるグループへ移動：1 (1/100) → 2 (1/50)|")}));
  // 変換 in the preview converted the same files, and the summary names the scale.
  EXPECT_EQ(LayerCodeInJww(dst_ / "plan.jww"), 0x25);
  ASSERT_EQ(answerer.texts().size(), 1u);
  // Only the scale sentence is searched for, so the rest of the summary's wording does not matter
  // here.
  EXPECT_NE(answerer.texts()[0].indexOf(QStringLiteral("縮尺が異なるグループへ図形を移動しました")), -1)
      << answerer.texts()[0].toStdString();
}

// Dismissing the preview with its close button must end the action with no run, no file and no
// summary.
TEST_F(MainWindowTest, ClosingThePreviewWritesNothing) {
  StoreFoldersAndRule({2, 5});
  WriteJww(src_ / "plan.jww");
  auto window = Start();
  ChooseSourceFolder(*window, src_);
  ChooseDestination(*window, dst_);
  Select(*window, {"plan.jww"});
  ModalAnswerer answerer;
  bool previewed = false;
  answerer.OnOtherModal([&](QWidget* modal) {
    previewed = qobject_cast<PreviewDialog*>(modal) != nullptr;
    QTest::mouseClick(qobject_cast<PreviewDialog*>(modal)->CloseButton(), Qt::LeftButton);
  });
  QTest::mouseClick(window->PreviewButton(), Qt::LeftButton);
  // previewed becomes true only if the modal really was a PreviewDialog.
  ASSERT_TRUE(QTest::qWaitFor([&] { return previewed && !window->RunInProgress(); }, 10 * kPollDeadlineMs));
  // The short extra wait lets a late message box or write show up before the emptiness checks.
  QTest::qWait(50);
  EXPECT_TRUE(answerer.texts().empty());
  EXPECT_TRUE(fs::is_empty(dst_));
  // The status still reports the preview's count even though nothing was written.
  EXPECT_EQ(Status(*window), QStringLiteral("プレビュー：1個のファイルのうち1個を変換できます。"));
}

TEST_F(MainWindowTest, TheCarryOptionIsKeptBesideTheSettingsFileAndNamesFollowTheirEntities) {
  StoreFoldersAndRule({2, 5});
  TJwwData drawing = LineOnOneThree();
  // 256 empty layer records are made so that records 0x13 and 0x25 exist. The name on 0x13 is
  // expected on 0x25 after conversion, because the carry option moves names with the entities.
  drawing.EntLay.assign(256, {});
  drawing.EntLay[0x13].aStrLayName = u"壁";
  WriteJww(drawing, src_ / "plan.jww");
  // Clicks the carry box once to change it from its stored state, then accepts the dialog.
  const auto checkCarryBox = [](QWidget* modal) {
    auto* dialog = qobject_cast<SettingsDialog*>(modal);
    QTest::mouseClick(dialog->CarryBox(), Qt::LeftButton);
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  };
  {
    auto window = Start();
    ModalAnswerer answerer;
    answerer.OnOtherModal(checkCarryBox);
    QTest::mouseClick(window->SettingsButton(), Qt::LeftButton);
    // The settings file keeps the same number of lines once the option is set; the option goes
    // into stratomat.ini instead, checked next.
    const Bytes lines = ReadBytes(app_ / "stratomat.dat");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), kSettingsLineCount) << "the settings file keeps its layout";
    EXPECT_TRUE(fs::exists(app_ / "stratomat.ini"));

    Select(*window, {"plan.jww"});
    ConvertAndWait(*window, answerer, 1);
    TJwwData converted;
    ASSERT_TRUE(converted.FileIn(testing::ReadBytes(dst_ / "plan.jww")));
    EXPECT_EQ(converted.EntLay[0x25].aStrLayName, u"壁");
    // The source layer is left without a name once its entities have moved away.
    EXPECT_EQ(converted.EntLay[0x13].aStrLayName, u"") << "a layer that sends its content away gets an empty name";
  }
  // A new window after the first one has been destroyed must read the option back from disk.
  auto window = Start();
  bool checkedAfterRestart = false;
  ModalAnswerer answerer;
  answerer.OnOtherModal([&](QWidget* modal) {
    checkedAfterRestart = qobject_cast<SettingsDialog*>(modal)->CarryBox()->isChecked();
    // The dialog is rejected so that checking the box's state saves nothing.
    static_cast<QDialog*>(modal)->reject();
  });
  QTest::mouseClick(window->SettingsButton(), Qt::LeftButton);
  EXPECT_TRUE(checkedAfterRestart);
}

// The file name is raw bytes, not UTF-8. The list must show it decoded, and conversion must write
// under the same bytes.
TEST_F(MainWindowTest, ANameInCodePage932ShowsDecodedAndConvertsUnderItsBytes) {
  const std::string name = "\x90\x7d.jww";  // 図.jww in code page 932, not UTF-8
  StoreFoldersAndRule({2, 5});
  WriteJww(src_ / name);
  auto window = Start();
  ChooseSourceFolder(*window, src_);
  ChooseDestination(*window, dst_);
  // The only row is the decoded name, so the raw bytes were not shown as garbage or dropped.
  ASSERT_EQ(Names(*window), QStringList{QStringLiteral("図.jww")});
  Select(*window, {QStringLiteral("図.jww")});
  ModalAnswerer answerer;
  ConvertAndWait(*window, answerer, 1);
  EXPECT_EQ(Status(*window), QStringLiteral("1個のファイルを変換しました。"));
  // The output is looked up under the raw byte name, so a converted copy under a re-encoded name
  // would fail this check.
  EXPECT_EQ(LayerCodeInJww(dst_ / name), 0x25);
}

TEST_F(MainWindowTest, OneSummaryNamesTheSkippedAndTheFailedFiles) {
  StoreFoldersAndRule({2, 5});
  // All four files hold the same text. b.jww has a Jw_cad extension, so it counts as failed, while
  // a.txt and d.txt count as skipped; c.txt is not selected.
  for (const char* name : {"a.txt", "b.jww", "c.txt", "d.txt"}) WriteBytes(src_ / name, B("not a drawing"));
  auto window = Start();
  ChooseSourceFolder(*window, src_);
  ChooseDestination(*window, dst_);
  Select(*window, {"d.txt", "b.jww", "a.txt"});

  ModalAnswerer answerer;
  ConvertAndWait(*window, answerer, 1);
  ASSERT_EQ(answerer.texts().size(), 1u) << "one summary instead of a box per file";
  const QString summary = answerer.texts()[0];
  // startsWith is used because the unreadable reason may carry more text after its opening words.
  EXPECT_TRUE(
      summary.startsWith(QStringLiteral("0個のファイルを変換しました。\n"
                                        "Jw_cad のファイルではない2個のファイルを変換せずに飛ばしました。\n\n"
                                        "変換できなかったファイルがあります。\n"
                                        "ファイル名：b.jww（読み込みできません")))
      << summary.toStdString();
  EXPECT_EQ(Status(*window), QStringLiteral("0個のファイルを変換しました。"));
  // The skipped and failed files leave no output behind.
  EXPECT_TRUE(fs::is_empty(dst_));
}

TEST_F(MainWindowTest, ARefusedRunSaysWhyAndShowsNoSummary) {
  StoreFoldersAndRule({2, 5});
  // With the destination removed, the run is refused before any file is touched.
  fs::remove(dst_);
  WriteJww(src_ / "plan.jww");
  auto window = Start();
  ChooseSourceFolder(*window, src_);
  Select(*window, {"plan.jww"});
  // The window must be active before the box appears, so that focus can be checked afterwards.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  ModalAnswerer answerer;
  ConvertAndWait(*window, answerer, 1);
  ASSERT_EQ(answerer.texts().size(), 1u);
  // The refusal text uses \r\n between its lines, unlike the run summaries, which use \n.
  EXPECT_EQ(answerer.texts()[0], QStringLiteral("保存先フォルダが存在しません。\r\nフォルダ：") + Q(dst_));
  // After a short pause there is still only the refusal, so no summary follows a refused run.
  QTest::qWait(50);
  EXPECT_EQ(answerer.texts().size(), 1u);
  // The offscreen platform does not activate the window again, so ask for its focus widget.
  EXPECT_EQ(window->focusWidget(), window->DestinationButton());
}

// A window whose drawings go through gated converters on the given number of workers,
// with the source and the destination chosen.
class GatedRunTest : public MainWindowTest {
 protected:
  // The Gate is captured by reference in the converter factory, so it must outlive the returned
  // window; the tests declare it before the window.
  std::unique_ptr<MainWindow> StartGated(GatedConverter::Gate& gate, int workers = 1) {
    StoreFoldersAndRule({2, 5});
    // The ConverterSet built here maps only .jww to the gated converter, so files with other
    // extensions have no converter in these runs.
    auto window = Start([&gate] {
      ConverterSet set;
      set.Add(u".jww", std::make_unique<GatedConverter>(gate));
      return set;
    });
    // The worker count is set before the folders are chosen and before any run starts.
    window->SetWorkerCount(workers);
    ChooseSourceFolder(*window, src_);
    ChooseDestination(*window, dst_);
    return window;
  }
};

TEST_F(GatedRunTest, ALongRunShowsProgressOffTheGuiThreadAndStopsOnCancel) {
  for (const char* name : {"1.jww", "2.jww", "3.jww"}) WriteBytes(src_ / name, B("x"));
  GatedConverter::Gate gate;
  auto window = StartGated(gate);
  Select(*window, {"1.jww", "2.jww", "3.jww"});

  ModalAnswerer answerer;
  QString progressText;
  // The handler fires when the progress dialog shows. It presses Cancel first and only then lets
  // one file through, so the cancel is already pending when the first file finishes.
  answerer.OnProgress([&](QWidget* dialog) {
    auto* progress = qobject_cast<RunProgressDialog*>(dialog);
    progressText = progress->CountLabel()->text() + " " + progress->NameLabel()->text();
    QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
    // allowed is changed under the gate's mutex, and notify_all wakes a worker waiting on changed,
    // so the worker cannot miss the update.
    std::lock_guard lock(gate.mutex);
    gate.allowed = 1;  // the first file may finish; the run then stops
    gate.changed.notify_all();
  });
  QTest::mouseClick(window->ConvertButton(), Qt::LeftButton);
  // This is checked straight after the click, before any event loop has run, so the run must mark
  // itself in progress at once.
  EXPECT_FALSE(window->ConvertButton()->isEnabled()) << "no second run while one goes";
  // The window keeps answering while the first file waits: this wait runs its event loop.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.texts().empty(); }, 10 * kPollDeadlineMs));
  // Once the summary has arrived, the run must also have been released within the normal deadline.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->RunInProgress(); }, kPollDeadlineMs));

  // The text was captured when the dialog first showed, counting the first of three files.
  EXPECT_EQ(progressText, QStringLiteral("1／3 個目のファイルを変換しています 1.jww"));
  // started stays at 1, proving that 2.jww never reached the converter after the cancel.
  EXPECT_EQ(gate.started.load(), 1);
  EXPECT_TRUE(fs::exists(dst_ / "1.jww"));
  EXPECT_FALSE(fs::exists(dst_ / "2.jww"));
  ASSERT_EQ(answerer.texts().size(), 1u);
  // The summary counts the two files left unconverted: 3 selected minus 1 finished.
  EXPECT_EQ(answerer.texts()[0], QStringLiteral("1個のファイルを変換しました。\n"
                                                "中止したため、残りの2個のファイルは変換していません。"));
  EXPECT_FALSE(window->ProgressDialog()->isVisible());
  EXPECT_TRUE(window->ConvertButton()->isEnabled());
}

TEST_F(GatedRunTest, AShortRunShowsNoProgressAndClosingDuringARunWaitsForTheFile) {
  WriteBytes(src_ / "1.jww", B("x"));
  WriteBytes(src_ / "2.jww", B("x"));
  GatedConverter::Gate gate;
  // One file is allowed at once, so the first run finishes before the progress dialog has a reason
  // to show.
  gate.allowed = 1;
  auto window = StartGated(gate);

  ModalAnswerer answerer;
  bool progressShown = false;
  answerer.OnProgress([&](QWidget*) { progressShown = true; });
  Select(*window, {"1.jww"});
  ConvertAndWait(*window, answerer, 1);
  EXPECT_FALSE(progressShown);
  EXPECT_TRUE(fs::exists(dst_ / "1.jww"));

  // The second file waits; closing asks, then stops the run and closes when the file is
  // done. Answered No, it goes on.
  List(*window)->clearSelection();
  Select(*window, {"2.jww"});
  QTest::mouseClick(window->ConvertButton(), Qt::LeftButton);
  // started counts entries into the converter across both runs, so 2 means the worker is now
  // inside 2.jww and waiting at the gate.
  ASSERT_TRUE(QTest::qWaitFor([&] { return gate.started == 2; }, kPollDeadlineMs));
  // The queued answer applies to the next confirmation box. No keeps both the run and the window
  // going.
  answerer.QueueAnswer(QMessageBox::No);
  window->close();
  EXPECT_TRUE(window->RunInProgress());
  answerer.QueueAnswer(QMessageBox::Yes);
  window->close();
  // The three texts are the first run's summary and two identical close confirmations, one for No
  // and one for Yes.
  ASSERT_EQ(answerer.texts().size(), 3u);
  EXPECT_TRUE(answerer.texts()[1].startsWith(QStringLiteral("変換の途中です。"))) << answerer.texts()[1].toStdString();
  EXPECT_EQ(answerer.texts()[2], answerer.texts()[1]);
  // After Yes, the status says the window will close once the current file is done.
  EXPECT_EQ(Status(*window), QStringLiteral("今のファイルが終わったところで変換を止めて、終了します。"));
  EXPECT_TRUE(window->isVisible()) << "not before the file is complete";
  {
    std::lock_guard lock(gate.mutex);
    // allowed is cumulative, so 2 releases the second file on top of the first one already let
    // through.
    gate.allowed = 2;
    gate.changed.notify_all();
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, kPollDeadlineMs));
  EXPECT_TRUE(fs::exists(dst_ / "2.jww"));
  // The settings are still saved when the close is carried out after the file.
  EXPECT_TRUE(fs::exists(app_ / "stratomat.dat"));
  // No summary box is added to the three texts for a run that ended by closing.
  EXPECT_EQ(answerer.texts().size(), 3u) << "no summary for a run ended by closing";
}

}  // namespace
}  // namespace stratomat
