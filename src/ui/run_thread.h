#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/conversion_run.h"
#include "rules/conversion_rules.h"

namespace stratomat {

// One conversion at a time on a thread of its own, with the core's workers beside it, so
// the window stays alive. What the run tells its RunUi reaches `ui` on the window's
// thread, in order; status and progress as their latest values only, so a fast run never
// floods the window. The worker never waits for the window. Every call is on the
// window's thread.
class RunThread {
 public:
  // Runs a task on the window's thread later (from any thread). A task the window drops,
  // because it is closing, is harmless.
  using PostToWindow = std::function<void(std::function<void()> task)>;
  // On the window's thread, after everything the run said. stopped says what ended the
  // run early (memory, an unexpected error), in words for the user; else empty.
  using Done = std::function<void(const RunReport& report, const std::u16string& stopped)>;

  RunThread(PostToWindow post, RunUi& ui);
  // Cancels a run still going and waits for its current file.
  ~RunThread();
  RunThread(const RunThread&) = delete;
  RunThread& operator=(const RunThread&) = delete;

  // True from Start until just before done is called.
  bool Running() const { return thread_.joinable(); }
  // converters stay untouched until done is called. Ignored while a run is going.
  void Start(RunRequest request, ConverterSet& converters, ConversionRules rules, RunWorkers workers, Done done);
  // Stops the run before its next file.
  void Cancel() { cancel_ = true; }

 private:
  class Relay;
  struct Latest {
    std::optional<RunStatus> status;
    std::optional<std::u16string> name;
    int index = 0;
    int total = 0;
  };
  void Post(std::function<void(RunThread&)> task);
  void Offer(const std::function<void(Latest&)>& change);  // on the run's thread
  void Deliver();

  PostToWindow post_;
  RunUi& ui_;
  std::atomic<bool> cancel_ = false;
  std::mutex mutex_;
  Latest latest_;                // guarded by mutex_
  bool deliveryQueued_ = false;  // guarded by mutex_
  std::thread thread_;
  // Tasks posted by a run find this object through it; once it is gone they do nothing.
  std::shared_ptr<RunThread*> self_ = std::make_shared<RunThread*>(this);
};

}  // namespace stratomat
