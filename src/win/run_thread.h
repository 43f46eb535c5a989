#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/conversion_run.h"
#include "win/ui_thread_calls.h"

namespace stratomat::win {

// One conversion at a time on a thread of its own, with the core's workers beside it.
// What the run tells its RunUi reaches `ui` on the window's thread, in order; status and
// progress as their latest values only, so a fast run never floods the window.
class RunThread {
 public:
  explicit RunThread(RunUi& ui) : ui_(ui) {}
  // Cancels a run still going and waits for its current file.
  ~RunThread();

  bool Running() const { return thread_.joinable(); }
  // converters stay untouched until done runs (on the window's thread) with the report;
  // stopped says what ended the run early (memory, an unexpected error), else empty.
  void Start(RunRequest request, ConverterSet& converters, ConversionRules rules, RunWorkers workers,
             std::function<void(const RunReport&, const std::u16string& stopped)> done);
  // Stops the run before its next file; any time, from the window's thread.
  void Cancel() { cancel_ = true; }

 private:
  class Relay;
  struct Latest {
    std::optional<RunStatus> status;
    std::optional<std::u16string> name;
    int index = 0;
    int total = 0;
  };
  void Offer(const std::function<void(Latest&)>& change);
  void Deliver();

  RunUi& ui_;
  UiThreadCalls calls_;
  std::atomic<bool> cancel_ = false;
  std::mutex mutex_;
  Latest latest_;             // guarded by mutex_
  bool deliveryQueued_ = false;  // guarded by mutex_
  std::thread thread_;
};

}  // namespace stratomat::win
