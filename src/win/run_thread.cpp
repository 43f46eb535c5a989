#include "win/run_thread.h"

#include <exception>
#include <new>

#include "ui/window_texts.h"

namespace stratomat::win {

// The RunUi the run thread talks to.
class RunThread::Relay : public RunUi {
 public:
  explicit Relay(RunThread& owner) : owner_(owner) {}
  void RunRefused(const RunRefusal& refusal) override {
    owner_.calls_.Post([&ui = owner_.ui_, refusal] { ui.RunRefused(refusal); });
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

RunThread::~RunThread() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void RunThread::Offer(const std::function<void(Latest&)>& change) {
  std::lock_guard lock(mutex_);
  change(latest_);
  if (deliveryQueued_) return;
  deliveryQueued_ = true;
  calls_.Post([this] { Deliver(); });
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
                      std::function<void(const RunReport&, const std::u16string& stopped)> done) {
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
        calls_.Post([this, done, report = std::move(report), stopped, dryRun = request.options.dryRun]() mutable {
          thread_.join();
          Deliver();
          // A preview cancelled after its last file began is cancelled all the same:
          // キャンセル counts until the report is handed over, and it wrote nothing.
          if (dryRun && cancel_) report.cancelled = true;
          done(report, stopped);
        });
      });
}

}  // namespace stratomat::win
