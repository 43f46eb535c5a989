#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/conversion_run.h"
#include "rules/conversion_rules.h"

namespace stratomat {

// Runs one conversion at a time on a worker thread, so the window stays alive. What the
// run tells its RunUi reaches `ui` on the GUI thread, in order; the worker never waits
// for the GUI. Status and progress come as the latest values only, so a fast run cannot
// flood the window with updates it has no time to paint. Cancelling stops the run
// between files.
class BackgroundRun : public QObject {
 public:
  explicit BackgroundRun(RunUi& ui, QObject* parent = nullptr);
  // Cancels a run still going and waits for its current file.
  ~BackgroundRun() override;

  bool Running() const { return worker_.joinable(); }

  // Starts the run, with workers converting files ahead of it; converters must stay
  // untouched until done is called, on the GUI thread, with the report. Ignored while a
  // run is going.
  // stopped says what ended the run early (memory, an unexpected error), else empty.
  void Start(RunRequest request, ConverterSet& converters, ConversionRules rules, RunWorkers workers,
             std::function<void(const RunReport&, const std::u16string& stopped)> done);

  // Asks the run to stop before its next file. Safe from the GUI thread at any time.
  void Cancel() { cancel_ = true; }
  bool CancelRequested() const { return cancel_; }

  // Called on the worker thread.
  void PostStatus(const RunStatus& status);
  void PostProgress(int index, int total, const std::u16string& name);

 private:
  struct Progress {
    int index;
    int total;
    std::u16string name;
  };
  void PostUpdateOnce();  // with mutex_ held
  void DeliverUpdate();   // on the GUI thread

  RunUi& ui_;
  std::atomic<bool> cancel_ = false;
  std::mutex mutex_;  // guards the three below
  std::optional<RunStatus> status_;
  std::optional<Progress> progress_;
  bool updatePosted_ = false;
  std::thread worker_;
};

}  // namespace stratomat
