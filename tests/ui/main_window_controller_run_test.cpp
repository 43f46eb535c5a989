/*
 * Drives the main window controller through whole conversion runs against a fake view and checks
 * the calls the view records. RunCalls keeps only the calls at a run's edges. kRunStarts and
 * kRunEnds hold the fixed opening and closing order of a one-file run, and Join splices them with
 * each test's own calls into one expected sequence. Each test stores settings, writes source
 * files, starts the controller, sets the selection and answers on the fake view, then lets the
 * gate pass conversions and waits for the run to end. The tests cover checks before a run,
 * progress timing, cancelling with and without workers, failures, previews and closing during a
 * run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/settings.h"
#include "texts/texts_ja.h"
#include "ui/fake_main_window_view.h"
#include "ui/main_window_controller.h"
#include "ui/run_checks.h"
#include "ui/window_texts.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using Calls = std::vector<std::string>;

// What a run shows around its end, without the statuses and the progress within it.
std::vector<std::string> RunCalls(const FakeMainWindowView& view) {
  // The view matches calls by prefix, so "Timer" keeps both "Timer: 500" and "Timer stopped", and
  // "Progress reset" keeps its count. Statuses are left out, so their wording and number do not
  // touch the expectations.
  return view.Calls({"Tell", "Focus", "Ask", "Summary", "Preview", "Run buttons", "Busy", "Not busy", "Timer",
                     "Progress reset", "Progress shown", "Progress hidden", "Progress cancel", "Close"});
}

// This is the opening of a run over exactly one file. The number after "Progress reset" is the
// file count, so the three-file run in the cancel test writes its own list with 3 instead.
const Calls kRunStarts{"Run buttons off", "Busy", "Progress reset: 1", "Timer: 500"};
// The closing undoes the opening in reverse: timer, progress window, busy state, then the run
// buttons.
const Calls kRunEnds{"Timer stopped", "Progress hidden", "Not busy", "Run buttons on"};

// Concatenates the parts in the order given; an empty part adds nothing.
Calls Join(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A refused run (nothing selected, or No to the question about rules that move nothing) shows no
// run calls at all. A missing destination is found only after the run has started, so its message
// falls between the opening and kRunEnds. It comes after its own "Timer stopped" and "Progress
// hidden", which therefore appear twice in that expectation.
TEST_F(MainWindowControllerTest, WhatIsCheckedBeforeARunIsSaidOrAskedAndARefusedRunShowsNoSummary) {
  struct Case {
    const char* name;
    std::vector<std::u16string> selected;
    bool rulesMoveNothing;
    bool destinationMissing;
    std::deque<bool> answers;
    Calls expected;
  };
  // The question text comes from CheckRunStart on empty ConversionRules, so the expectation
  // follows whatever that check says rather than a copied literal.
  const std::string nothingMoves = U8(CheckRunStart({u"1.jww"}, ConversionRules{}, false).message);
  const Case cases[] = {
      {"nothing selected", {}, false, false, {}, {"Tell message: " + U8(texts::kNoFileSelected), "Focus: list"}},
      {"rules that move nothing, answered No", {u"1.jww"}, true, false, {false}, {"Ask: " + nothingMoves}},
      {"rules that move nothing, answered Yes",
       {u"1.jww"},
       true,
       false,
       {true},
       Join({{"Ask: " + nothingMoves}, kRunStarts, kRunEnds, {"Summary: 1個のファイルを変換しました。"}})},
      {"no destination folder",
       {u"1.jww"},
       false,
       true,
       {},
       Join(
           {kRunStarts,
            {"Timer stopped", "Progress hidden", "Tell message: " + U8(ja::kNoDestinationFolder) + "\r\nフォルダ：" + U8(FromFsPath(dir_.path() / "missing")),
             "Focus: destination button"},
            kRunEnds})},
  };
  WriteFiles({"1.jww"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings = StoredFolders();
    // Empty ConversionRules stand for rules that move nothing. The "missing" destination folder is
    // never created.
    if (c.rulesMoveNothing) settings.rules = ConversionRules{};
    if (c.destinationMissing) settings.destinationFolder = FromFsPath(dir_.path() / "missing");
    Store(settings);
    view_.Forget();
    Start(true);
    // 1 << 20 is 1048576 passes, far more than the one file, so the gate never holds this run.
    gate_.Allow(1 << 20);
    view_.selected = c.selected;
    view_.answers = c.answers;
    controller_->Convert();
    WaitForRun();
    EXPECT_EQ(RunCalls(view_), c.expected);
    // Destroying the controller ends each case, so the next one begins from a fresh Start with its
    // own stored settings.
    controller_.reset();
  }
}

// A second Convert during the run must add nothing, and so must a timer tick after it. The tick
// during the run adds exactly one "Progress shown". Allow(3) leaves room for every file, yet
// started stays 1, which shows the cancel kept the other two from beginning while the file in hand
// was still written.
TEST_F(MainWindowControllerTest, ProgressShowsOnlyWhenTheRunOutlastsItsDelayAndCancelStopsItBetweenFiles) {
  Store(StoredFolders());
  WriteFiles({"1.jww", "2.jww", "3.jww"});
  Start(true);
  view_.selected = {u"1.jww", u"2.jww", u"3.jww"};
  controller_->Convert();
  WaitForStarted(1);
  controller_->Convert();  // no second run while one goes
  controller_->ProgressTimerFired();
  controller_->CancelRun();
  gate_.Allow(3);
  WaitForRun();
  controller_->ProgressTimerFired();  // too late: the run is over
  EXPECT_EQ(RunCalls(view_), Join({{"Run buttons off", "Busy", "Progress reset: 3", "Timer: 500", "Progress shown"},
                                   kRunEnds,
                                   {"Summary: 1個のファイルを変換しました。\n"
                                    "中止したため、残りの2個のファイルは変換していません。"}}));
  EXPECT_EQ(gate_.started.load(), 1);
  EXPECT_TRUE(fs::exists(dst_ / "1.jww"));
  EXPECT_FALSE(fs::exists(dst_ / "2.jww"));
}

// Workers convert ahead of the run; cancelling still ends it after the file in hand, and
// what they converted beyond it is dropped, never written.
TEST_F(MainWindowControllerTest, CancellingARunWithWorkersWritesOnlyTheFilesItNamed) {
  Store(StoredFolders());
  WriteFiles({"1.jww", "2.jww", "3.jww", "4.jww"});
  Start(true);
  // The worker count is set before Convert. With two workers, two files are in flight when the
  // cancel comes.
  controller_->SetWorkerCount(2);
  view_.selected = {u"1.jww", u"2.jww", u"3.jww", u"4.jww"};
  controller_->Convert();
  WaitForStarted(2);  // both workers hold a file
  controller_->CancelRun();
  gate_.Allow(4);
  WaitForRun();
  EXPECT_EQ(view_.Calls({"Summary"}), (Calls{"Summary: 1個のファイルを変換しました。\n"
                                             "中止したため、残りの3個のファイルは変換していません。"}));
  // The destination is listed rather than probed file by file, so any extra written file, whatever
  // its name, fails the check.
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(dst_)) written.push_back(entry.path().filename().string());
  EXPECT_EQ(written, std::vector<std::string>{"1.jww"});
}

// With the gate failing for lack of memory, the run still opens and closes in the usual order.
// Only then come the memory message and a summary whose text is not pinned down here.
TEST_F(MainWindowControllerTest, ARunStoppedByMemoryOrAnUnexpectedErrorIsSaidBeforeItsSummary) {
  Store(StoredFolders());
  WriteFiles({"1.jww"});
  Start(true);
  view_.selected = {u"1.jww"};
  gate_.failure = GatedConverter::Gate::Memory;
  gate_.Allow(1);
  controller_->Convert();
  WaitForRun();
  const Calls calls = RunCalls(view_);
  // At least two calls are needed before the last two are sliced off below.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(Calls(calls.begin(), calls.end() - 2), Join({kRunStarts, kRunEnds}));
  EXPECT_EQ(calls[calls.size() - 2], "Tell message: " + U8(texts::kRunFailedMemory));
  EXPECT_EQ(calls.back().rfind("Summary: ", 0), 0u);
}

// The preview is a run of its own, marked "preview" in its progress reset. previewConverts makes
// the fake view press convert inside it, which starts an ordinary one-file run after "Preview: 1
// rows". PumpUntil keeps running the view's queued tasks until a summary appears.
TEST_F(MainWindowControllerTest, APreviewShowsItsTableAndItsConvertConvertsWhatItShowed) {
  Store(StoredFolders());
  WriteFiles({"1.jww"});
  Start(true);
  gate_.Allow(1 << 20);
  view_.selected = {u"1.jww"};
  view_.previewConverts = true;
  controller_->Preview();
  ASSERT_TRUE(view_.tasks.PumpUntil([&] { return !view_.Calls({"Summary"}).empty(); }));
  EXPECT_EQ(RunCalls(view_), Join({{"Run buttons off", "Busy", "Progress reset: 1 preview", "Timer: 500"},
                                   kRunEnds,
                                   {"Preview: 1 rows"},
                                   kRunStarts,
                                   kRunEnds,
                                   {"Summary: 1個のファイルを変換しました。"}}));
  EXPECT_TRUE(fs::exists(dst_ / "1.jww"));

  // The preview opens at the size it was last left at.
  view_.previewConverts = false;
  const DialogPlace first = view_.previewOpenedAt;
  controller_->Preview();
  WaitForRun();
  EXPECT_EQ(view_.previewOpenedAt.width, first.width + 10);
  EXPECT_EQ(view_.previewOpenedAt.height, first.height + 20);

  // Cancelled during its last file, a preview shows nothing.
  view_.calls.clear();
  // The counters are cleared and the gate closed so that the cancel below lands while the
  // preview's only file is still being converted. Reopening the gate afterwards lets that file
  // finish.
  gate_.started = 0;
  gate_.Allow(0);
  controller_->Preview();
  WaitForStarted(1);
  controller_->CancelRun();
  gate_.Allow(1 << 20);
  WaitForRun();
  EXPECT_TRUE(view_.Calls({"Preview"}).empty());
  EXPECT_EQ(view_.Calls({"Status"}).back(), "Status: " + U8(texts::kPreviewCancelled));
}

// A progress window shown while the quit question is open would cover it and take its
// input: it waits for the answer.
TEST_F(MainWindowControllerTest, TheProgressDueWhileTheQuitQuestionIsOpenShowsOnlyAfterTheAnswer) {
  // Allow(0) before Start holds the run at its first file, so it is still going when the close is
  // asked. whileAsked runs inside the question, and that is where the timer tick is delivered.
  // After No, the held progress window shows right after the Ask.
  WriteFiles({"1.jww"});
  Store(StoredFolders());
  gate_.Allow(0);
  Start(true);
  view_.selected = {u"1.jww"};
  controller_->Convert();
  WaitForStarted(1);
  view_.Forget();
  view_.answers = {false};
  view_.whileAsked = [&] {
    controller_->ProgressTimerFired();
    EXPECT_TRUE(view_.Calls({"Progress shown"}).empty()) << "not while the question is open";
  };
  EXPECT_FALSE(controller_->CloseRequested());
  EXPECT_EQ(view_.Calls({"Ask", "Progress shown"}),
            (Calls{"Ask: " + U8(texts::kExitDuringRunQuestion), "Progress shown"}));
  // Opening the gate lets the held run finish before the test ends.
  gate_.Allow(1);
  WaitForRun();
}

// Closing during a run asks first. Yes stops the run after its file and closes; No
// leaves nothing behind. A run that ends while the question is open ends as the answer
// says: Yes closes at once, No shows its summary.
TEST_F(MainWindowControllerTest, ClosingDuringARunAsksAndEndsAsTheAnswerSaysEvenWhenTheRunEndsMeanwhile) {
  // Each case says whether the run ends inside the question and what the answer is. It then names
  // three outcomes: a close straight from CloseRequested, a close once the run ends, and whether a
  // summary shows.
  struct Case {
    const char* name;
    bool runEndsWhileAsked;
    bool quit;
    bool closesAtOnce;  // CloseRequested answers true
    bool closesLater;   // when the run ends
    bool summary;
  };
  const Case cases[] = {
      {"No while the run goes", false, false, false, false, true},
      {"Yes while the run goes", false, true, false, true, false},
      {"Yes after the run ended", true, true, true, false, false},
      {"No after the run ended", true, false, false, false, true},
  };
  WriteFiles({"1.jww", "2.jww"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The destination is emptied so that files from the previous case do not linger.
    fs::remove_all(dst_);
    fs::create_directories(dst_);
    Store(StoredFolders());
    view_.Forget();
    gate_.started = 0;
    gate_.Allow(0);
    Start(true);
    view_.controls.paneWidth = 333;  // what only a closing saves
    view_.selected = {u"1.jww"};
    controller_->Convert();
    WaitForStarted(1);
    view_.answers = {c.quit};
    if (c.runEndsWhileAsked) {
      // Finishing the run inside the question makes the answer arrive after the run is over.
      view_.whileAsked = [&] {
        gate_.Allow(1);
        WaitForRun();
      };
    }
    const bool closedAtOnce = controller_->CloseRequested();
    EXPECT_EQ(closedAtOnce, c.closesAtOnce);
    // Only Yes while the file is still in hand goes through the quitting state: a status and one
    // progress cancel. A second close then neither asks again (the Ask count below stays 1) nor
    // closes.
    if (c.quit && !c.runEndsWhileAsked) {
      EXPECT_EQ(view_.Calls({"Status"}).back(), "Status: " + U8(texts::kQuittingAfterFile));
      EXPECT_EQ(view_.Calls({"Progress cancel"}).size(), 1u);
      EXPECT_FALSE(controller_->CloseRequested()) << "asked once; still waiting for the file";
    }
    gate_.Allow(1 << 20);
    WaitForRun();
    EXPECT_EQ(view_.closed, c.closesLater);
    EXPECT_EQ(view_.Calls({"Ask"}).size(), 1u);
    EXPECT_EQ(view_.Calls({"Summary"}).size(), c.summary ? 1u : 0u);
    Settings saved;
    ASSERT_EQ(LoadSettings(Files().settingsFile, saved).outcome, SettingsLoad::Loaded);
    // A loaded paneWidth of 333 marks that a close saved the settings.
    EXPECT_EQ(saved.paneWidth == 333, c.closesAtOnce || c.closesLater) << "saved on closing";
    if (!c.closesAtOnce && !c.closesLater) {
      // Nothing remembered: the next run ends as any run does.
      view_.selected = {u"2.jww"};
      controller_->Convert();
      WaitForRun();
      EXPECT_FALSE(view_.closed);
      EXPECT_EQ(view_.Calls({"Summary"}).size(), 2u);
      EXPECT_TRUE(view_.Calls({"Close"}).empty());
    }
    controller_.reset();
  }
}

}  // namespace
}  // namespace stratomat
