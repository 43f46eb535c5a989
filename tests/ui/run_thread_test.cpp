/*
 * Checks that RunThread converts a folder of drawings on a worker thread while everything meant
 * for the window arrives only as tasks posted to queue_, which the test runs by pumping it. The
 * fixture writes one-byte .jww files into a temporary source folder and registers a GatedConverter
 * built on gate_, so the test decides when each file may go on and reads how many have begun.
 * RecordingUi logs each callback and notes any made off the test's thread, and the end callback
 * fills ended_. The cases cover a window that never answers, a cancel, a failed run, and a run
 * destroyed while a file is in hand.
 */
#include "ui/run_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/gated_converter.h"
#include "support/task_queue.h"
#include "support/test_support.h"
#include "ui/window_texts.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::GatedConverter;
using testing::TaskQueue;

// What reaches the window's side of the run, and on which thread.
struct RecordingUi : RunUi {
  // Captured when the fixture is built, on the thread that later pumps queue_, so every callback
  // is expected on it.
  std::thread::id windowThread = std::this_thread::get_id();
  // Once set it stays true, so one stray callback anywhere in a test fails that test's final
  // check.
  bool offWindowThread = false;
  std::vector<RunRefusal> refusals;
  std::vector<RunStatus> statuses;
  std::vector<int> filesStarting;

  void Check() {
    if (std::this_thread::get_id() != windowThread) offWindowThread = true;
  }
  void RunRefused(const RunRefusal& refusal) override {
    Check();
    refusals.push_back(refusal);
  }
  void ShowStatus(const RunStatus& status) override {
    Check();
    statuses.push_back(status);
  }
  // Only the index is kept; the tests compare the sequence of indexes reported.
  void FileStarting(int index, int, const std::u16string&) override {
    Check();
    filesStarting.push_back(index);
  }
};

// The report stays empty until the end callback runs; WaitForEnd pumps until it is filled, and
// looped cases reset it with ended_ = {}.
struct Ended {
  std::optional<RunReport> report;
  std::u16string stopped;
};

class RunThreadTest : public ::testing::Test {
 protected:
  // Both folders must exist before Start writes drawings into src_; only the .jww extension gets a
  // converter.
  RunThreadTest() {
    fs::create_directories(src_);
    fs::create_directories(dst_);
    converters_.Add(u".jww", std::make_unique<GatedConverter>(gate_));
  }

  // A run of count drawings into the destination folder (a preview when asked).
  void Start(int count, bool preview = false) {
    RunRequest request;
    request.sourceFolder = FromFsPath(src_);
    request.destinationFolder = FromFsPath(dst_);
    request.options.dryRun = preview;
    // Files are named 1.jww to count.jww, each holding "x", and the request names them relative to
    // the source folder.
    for (int i = 1; i <= count; ++i) {
      const std::string name = std::to_string(i) + ".jww";
      testing::WriteBytes(src_ / name, testing::B("x"));
      request.names.push_back(FromFsPath(fs::path(name)));
    }
    // The end callback also calls ui_.Check, so a report delivered off the window thread sets
    // offWindowThread too.
    run_->Start(std::move(request), converters_, ConversionRules{}, RunWorkers{},
                [this](const RunReport& report, const std::u16string& stopped) {
                  ui_.Check();
                  ended_.report = report;
                  ended_.stopped = stopped;
                });
  }
  void WaitForEnd() {
    ASSERT_TRUE(queue_.PumpUntil([&] { return ended_.report.has_value(); }));
  }
  // Pumps while waiting, so tasks the worker posts are delivered and cannot hold it up; the result
  // is left for the caller to assert.
  bool WaitForStarted(int files) {
    return queue_.PumpUntil([&] { return gate_.started == files; });
  }

  testing::TempDir dir_;
  fs::path src_ = dir_.path() / "src";
  fs::path dst_ = dir_.path() / "dst";
  GatedConverter::Gate gate_;
  ConverterSet converters_;
  TaskQueue queue_;
  RecordingUi ui_;
  Ended ended_;
  // Atomic because the post function runs on the worker thread while the test reads the count.
  std::atomic<int> posted_ = 0;  // tasks handed to the window
  // Declared last so it is destroyed first, while ui_, queue_ and gate_ that it was given still
  // exist.
  std::unique_ptr<RunThread> run_ = std::make_unique<RunThread>(
      [this](std::function<void()> task) {
        ++posted_;
        queue_.Post(std::move(task));
      },
      ui_);
};

TEST_F(RunThreadTest, AWindowThatDoesNotAnswerGetsOnlyTheLatestProgressThenTheReportOnItsOwnThread) {
  // Allowing all 20 files up front means the worker never blocks on the gate, and queue_ is not
  // pumped until WaitForEnd.
  gate_.Allow(20);
  Start(20);
  EXPECT_TRUE(run_->Running());
  // The worker goes on without the window: all it hands over until the window answers is
  // one delivery of the latest progress and, last, the report.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Polls for up to 20 seconds for the two posts; the sleep after it leaves room for any third
  // post to show up before the count is checked.
  while (posted_ < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(posted_.load(), 2);
  EXPECT_TRUE(fs::exists(dst_ / "20.jww"));
  EXPECT_TRUE(ui_.filesStarting.empty());
  WaitForEnd();
  // Only the latest progress is delivered: index 19 is the last of the 20 files, counted from
  // zero.
  EXPECT_EQ(ui_.filesStarting, std::vector<int>{19});
  EXPECT_LE(ui_.statuses.size(), 1u);
  EXPECT_FALSE(ui_.offWindowThread);
  EXPECT_FALSE(run_->Running());
  EXPECT_EQ(ended_.report->converted, 20);
  EXPECT_TRUE(ended_.stopped.empty());
}

TEST_F(RunThreadTest, CancelStopsTheRunBetweenFilesAndAPreviewCancelledInItsLastFileCountsAsCancelled) {
  struct Case {
    const char* name;
    int files;
    bool preview;
    int allowedBefore;  // files let go before the cancel
    int filesDone;      // in the report
    bool cancelled;
  };
  // In the first case the first file blocks with nothing allowed, so one file is reported. In the
  // preview, file one passes, file two begins and blocks, and the report lists both yet is still
  // cancelled.
  for (const Case& c : {Case{"a run cancelled during its first of three", 3, false, 0, 1, true},
                        Case{"a preview cancelled during its last file", 2, true, 1, 2, true}}) {
    SCOPED_TRACE(c.name);
    // The same fixture and run_ are reused for each case, so the gate counter and ended_ are reset
    // before each start.
    gate_.started = 0;
    gate_.Allow(c.allowedBefore);
    ended_ = {};
    Start(c.files, c.preview);
    ASSERT_TRUE(WaitForStarted(c.filesDone));
    run_->Cancel();
    // Releasing every file after the cancel lets the blocked one finish; a run that went on would
    // push gate_.started above filesDone.
    gate_.Allow(c.files);
    WaitForEnd();
    EXPECT_EQ(static_cast<int>(ended_.report->files.size()), c.filesDone);
    EXPECT_EQ(ended_.report->cancelled, c.cancelled);
    EXPECT_EQ(gate_.started.load(), c.filesDone) << "no file begun after the cancel";
  }
}

TEST_F(RunThreadTest, ARunStoppedByMemoryOrAnUnexpectedErrorSaysWhyAndEndsAsCancelled) {
  struct Case {
    GatedConverter::Gate::Failure failure;
    std::u16string stopped;
  };
  // Each failure is set on the gate before one file is allowed; the end callback's stopped text
  // must equal the expected message exactly.
  for (const Case& c : {Case{GatedConverter::Gate::Memory, texts::kRunFailedMemory},
                        Case{GatedConverter::Gate::Unexpected, RunFailedText("disk on fire")}}) {
    gate_.started = 0;
    gate_.failure = c.failure;
    gate_.Allow(1);
    ended_ = {};
    Start(1);
    WaitForEnd();
    EXPECT_EQ(ended_.stopped, c.stopped);
    EXPECT_TRUE(ended_.report->cancelled);
    EXPECT_TRUE(ui_.refusals.empty()) << "said once, by whoever shows the end";
    EXPECT_FALSE(run_->Running());
  }
}

TEST_F(RunThreadTest, ARunThatGoesAwayWaitsForItsFileAndItsQueuedTasksDoNothing) {
  gate_.Allow(1);
  // One file is allowed, so the first finishes and the second begins and blocks; pumping until two
  // have started delivers the first file's tasks.
  Start(2);
  ASSERT_TRUE(queue_.PumpUntil([&] { return gate_.started == 2; }));
  // Cleared so only deliveries made after the run is gone would show up.
  ui_.filesStarting.clear();
  // Lets the blocked file go after 100 ms from another thread, since reset blocks the test thread
  // until the file in hand ends.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    gate_.Allow(2);
  });
  run_.reset();  // cancels, then waits for the file in hand
  release.join();
  // Runs whatever the worker posted before and during the teardown; none of it may reach the end
  // callback or ui_.
  queue_.RunPosted();
  EXPECT_FALSE(ended_.report.has_value());
  EXPECT_TRUE(ui_.filesStarting.empty());
}

}  // namespace
}  // namespace stratomat
