#pragma once

#include <string>

namespace stratomat {

// What the progress window of a run shows: "file n of N" with the current name, a bar,
// and キャンセル until it is pressed. After キャンセル the window says the run is
// stopping, and stays up until the run has stopped.
class RunProgress {
 public:
  // A new run: nothing done yet, キャンセル enabled. A preview reads the files without
  // writing, and says so.
  void Reset(int total, bool preview);
  // The file with 0-based index of total is being converted.
  void ShowFile(int index, int total, const std::u16string& name);
  // キャンセル, Escape or the close box: true the first time, when the run is to be asked
  // to stop.
  [[nodiscard]] bool RequestCancel();

  const std::u16string& Title() const { return title_; }
  const std::u16string& CountLine() const { return countLine_; }
  const std::u16string& Name() const { return name_; }
  int BarMaximum() const { return barMaximum_; }
  int BarValue() const { return barValue_; }
  bool CanCancel() const { return canCancel_; }

 private:
  bool preview_ = false;
  std::u16string title_;
  std::u16string countLine_;
  std::u16string name_;
  int barMaximum_ = 1;
  int barValue_ = 0;
  bool canCancel_ = true;
};

// A progress window: each thing the run or the user tells it is drawn at once. The window
// draws a RunProgress and passes the request to stop on to the run.
class RunProgressWindow {
 public:
  virtual ~RunProgressWindow() = default;
  void Reset(int total, bool preview) {
    progress_.Reset(total, preview);
    Draw(progress_);
  }
  void ShowFile(int index, int total, const std::u16string& name) {
    progress_.ShowFile(index, total, name);
    Draw(progress_);
  }
  // キャンセル, Escape or the close box: the run is asked once.
  void RequestCancel() {
    if (!progress_.RequestCancel()) return;
    Draw(progress_);
    AskRunToStop();
  }
  const RunProgress& Progress() const { return progress_; }

 protected:
  virtual void Draw(const RunProgress& progress) = 0;
  virtual void AskRunToStop() = 0;

 private:
  RunProgress progress_;
};

}  // namespace stratomat
