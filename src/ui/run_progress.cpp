#include "ui/run_progress.h"

#include <algorithm>

#include "ui/window_texts.h"

namespace stratomat {

void RunProgress::Reset(int total, bool preview) {
  preview_ = preview;
  title_ = ProgressTitle(preview);
  canCancel_ = true;
  countLine_ = ProgressPreparing(preview);
  name_.clear();
  barMaximum_ = std::max(total, 1);
  barValue_ = 0;
}

void RunProgress::ShowFile(int index, int total, const std::u16string& name) {
  // Once stopping, the line says so until the run has stopped.
  if (canCancel_) countLine_ = ProgressFileLine(preview_, index, total);
  name_ = name;
  barMaximum_ = std::max(total, 1);
  barValue_ = index;
}

bool RunProgress::RequestCancel() {
  if (!canCancel_) return false;
  canCancel_ = false;
  countLine_ = ProgressStopping(preview_);
  return true;
}

}  // namespace stratomat
