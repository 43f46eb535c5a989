/*
 * Tests RunProgress, which holds what the progress window shows for a run or a preview: the title,
 * count line, file name, bar and whether cancel is offered. Reset starts a run, ShowFile advances
 * it, and RequestCancel switches the line to stopping for the rest of that run. RunProgressWindow
 * calls Draw on each change and AskRunToStop on the first cancel only.
 */
#include "ui/run_progress.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace stratomat {
namespace {

using testing::Utf8;

// Each case: what the run and the user do, then what the window shows.
TEST(RunProgress, TheCountLineFollowsTheFilesUntilCancelAndThenSaysItIsStopping) {
  const struct {
    const char* what;
    std::function<void(RunProgress&)> events;
    const char* title;
    const char* line;
    const char* name;
    int maximum;
    int value;
    bool canCancel;
  } cases[] = {
      {"a run starting", [](RunProgress& p) { p.Reset(3, false); }, "変換中", "変換の準備をしています", "", 3, 0,
       true},
      {"a preview starting with no files", [](RunProgress& p) { p.Reset(0, true); }, "プレビュー中",
       "プレビューの準備をしています", "", 1, 0, true},
      {"the second file of a run",
       [](RunProgress& p) {
         p.Reset(3, false);
         // The index is 0-based: file 1 of 3 reads as the second file and sets the bar to 1.
         p.ShowFile(1, 3, u"b.jww");
       },
       "変換中", "2／3 個目のファイルを変換しています", "b.jww", 3, 1, true},
      {"a preview's file",
       [](RunProgress& p) {
         p.Reset(5, true);
         p.ShowFile(0, 5, u"a.jwc");
       },
       "プレビュー中", "1／5 個目のファイルを調べています（書き込みません）", "a.jwc", 5, 0, true},
      {"files after cancel move the bar, not the line",
       [](RunProgress& p) {
         p.Reset(3, false);
         p.ShowFile(0, 3, u"a.jww");
         // Only the first request counts and returns true; later files still move the bar and the
         // name while the line stays on stopping and cancel is no longer offered.
         EXPECT_TRUE(p.RequestCancel());
         EXPECT_FALSE(p.RequestCancel()) << "asked once";
         p.ShowFile(1, 3, u"b.jww");
       },
       "変換中", "中止しています。今のファイルの変換が終わると止まります", "b.jww", 3, 1, false},
      {"a new run after a cancelled one",
       [](RunProgress& p) {
         p.Reset(3, true);
         EXPECT_TRUE(p.RequestCancel());
         // Reset clears the cancelled state, so the next run offers cancel again.
         p.Reset(2, false);
       },
       "変換中", "変換の準備をしています", "", 2, 0, true},
  };
  // A preview with zero files still gets bar maximum 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunProgress progress;
    c.events(progress);
    EXPECT_EQ(Utf8(progress.Title()), c.title);
    EXPECT_EQ(Utf8(progress.CountLine()), c.line);
    EXPECT_EQ(Utf8(progress.Name()), c.name);
    EXPECT_EQ(progress.BarMaximum(), c.maximum);
    EXPECT_EQ(progress.BarValue(), c.value);
    EXPECT_EQ(progress.CanCancel(), c.canCancel);
  }
}

// Counts what a window was told to draw and how often it asked the run to stop.
class CountingWindow : public RunProgressWindow {
 public:
  std::vector<std::string> drawn;
  int stops = 0;

 protected:
  void Draw(const RunProgress& progress) override { drawn.push_back(Utf8(progress.CountLine())); }
  void AskRunToStop() override { ++stops; }
};

TEST(RunProgress, AWindowDrawsEachChangeAndAsksTheRunToStopOnce) {
  CountingWindow window;
  window.Reset(2, false);
  window.ShowFile(0, 2, u"a.jww");
  window.RequestCancel();
  // The second request draws nothing and doesn't ask again; the file after it draws the stopping
  // line once more.
  window.RequestCancel();  // Escape after キャンセル
  window.ShowFile(1, 2, u"b.jww");
  EXPECT_EQ(window.drawn, (std::vector<std::string>{"変換の準備をしています", "1／2 個目のファイルを変換しています",
                                                    "中止しています。今のファイルの変換が終わると止まります",
                                                    "中止しています。今のファイルの変換が終わると止まります"}));
  EXPECT_EQ(window.stops, 1);
}

}  // namespace
}  // namespace stratomat
