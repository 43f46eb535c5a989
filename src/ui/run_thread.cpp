#include "ui/run_thread.h"

#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "ui/window_texts.h"

namespace stratomat {

// The RunUi the run talks to, on its thread: messages in turn, status and progress as
// latest values.
class RunThread::Relay : public RunUi {
 public:
  explicit Relay(RunThread& owner) : owner_(owner) {}
  void RunRefused(const RunRefusal& refusal) override {
    owner_.Post([refusal](RunThread& run) { run.ui_.RunRefused(refusal); });
  }
  void ShowStatus(const RunStatus& status) override {
    owner_.Offer([&status](Latest& latest) { latest.status = status; });
  }
  void FileStarting(int index, int total, const std::u16string& name) override {
    owner_.Offer([&](Latest& latest) {
      latest.index = index;
      latest.total = total;
      latest.name = name;
    });
  }
  bool CancelRequested() override { return owner_.cancel_; }

 private:
  RunThread& owner_;
};

RunThread::RunThread(PostToWindow post, RunUi& ui) : post_(std::move(post)), ui_(ui) {}

RunThread::~RunThread() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void RunThread::Post(std::function<void(RunThread&)> task) {
  post_([self = std::weak_ptr<RunThread*>(self_), task = std::move(task)] {
    if (const auto run = self.lock()) task(**run);
  });
}

void RunThread::Offer(const std::function<void(Latest&)>& change) {
  std::lock_guard lock(mutex_);
  change(latest_);
  if (deliveryQueued_) return;
  deliveryQueued_ = true;
  Post([](RunThread& run) { run.Deliver(); });
}

void RunThread::Deliver() {
  Latest latest;
  {
    std::lock_guard lock(mutex_);
    std::swap(latest, latest_);
    deliveryQueued_ = false;
  }
  if (latest.name) ui_.FileStarting(latest.index, latest.total, *latest.name);
  if (latest.status) ui_.ShowStatus(*latest.status);
}

void RunThread::Start(RunRequest request, ConverterSet& converters, ConversionRules rules, RunWorkers workers,
                      Done done) {
  if (Running()) return;
  cancel_ = false;
  thread_ = std::thread(
      [this, request = std::move(request), &converters, rules, workers = std::move(workers), done = std::move(done)] {
        Relay relay(*this);
        RunReport report;
        std::u16string stopped;
        try {
          report = RunConversion(std::vector<RunRequest>{request}, converters, rules, relay, workers);
        } catch (const std::bad_alloc&) {
          // The files done so far stay done; the rest are untouched.
          stopped = texts::kRunFailedMemory;
          report.cancelled = true;
        } catch (const std::exception& e) {
          stopped = RunFailedText(e.what());
          report.cancelled = true;
        }
        // Queued behind everything the run said, so the report comes last.
        Post([done, report = std::move(report), stopped, dryRun = request.options.dryRun](RunThread& run) mutable {
          run.thread_.join();
          run.Deliver();
          // A preview cancelled after its last file began is cancelled all the same:
          // キャンセル counts until the report is handed over, and it wrote nothing.
          if (dryRun && run.cancel_) report.cancelled = true;
          done(report, stopped);
        });
      });
}

}  // namespace stratomat
