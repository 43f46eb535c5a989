#include "gui/background_run.h"

#include <QMetaObject>
#include <exception>
#include <new>
#include <utility>

#include "ui/window_texts.h"

namespace stratomat {
namespace {

// The RunUi the worker talks to. Refusals are posted to the GUI thread one by one;
// status and progress go through the run's latest-value slots.
class PostingUi : public RunUi {
 public:
  PostingUi(BackgroundRun& run, RunUi& target) : run_(run), target_(target) {}

  void RunRefused(const RunRefusal& refusal) override {
    Post([&target = target_, refusal] { target.RunRefused(refusal); });
  }
  void ShowStatus(const RunStatus& status) override { run_.PostStatus(status); }
  void FileStarting(int index, int total, const std::u16string& name) override {
    run_.PostProgress(index, total, name);
  }
  bool CancelRequested() override { return run_.CancelRequested(); }

 private:
  template <typename F>
  void Post(F call) {
    QMetaObject::invokeMethod(&run_, std::move(call), Qt::QueuedConnection);
  }

  BackgroundRun& run_;
  RunUi& target_;
};

}  // namespace

BackgroundRun::BackgroundRun(RunUi& ui, QObject* parent) : QObject(parent), ui_(ui) {}

BackgroundRun::~BackgroundRun() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

void BackgroundRun::PostStatus(const RunStatus& status) {
  std::lock_guard lock(mutex_);
  status_ = status;
  PostUpdateOnce();
}

void BackgroundRun::PostProgress(int index, int total, const std::u16string& name) {
  std::lock_guard lock(mutex_);
  progress_ = Progress{index, total, name};
  PostUpdateOnce();
}

void BackgroundRun::PostUpdateOnce() {
  if (updatePosted_) return;
  updatePosted_ = true;
  QMetaObject::invokeMethod(
      this, [this] { DeliverUpdate(); }, Qt::QueuedConnection);
}

void BackgroundRun::DeliverUpdate() {
  std::optional<RunStatus> status;
  std::optional<Progress> progress;
  {
    std::lock_guard lock(mutex_);
    status.swap(status_);
    progress.swap(progress_);
    updatePosted_ = false;
  }
  if (progress) ui_.FileStarting(progress->index, progress->total, progress->name);
  if (status) ui_.ShowStatus(*status);
}

void BackgroundRun::Start(RunRequest request, ConverterSet& converters, ConversionRules rules, RunWorkers workers,
                          std::function<void(const RunReport&, const std::u16string& stopped)> done) {
  if (Running()) return;
  cancel_ = false;
  worker_ = std::thread(
      [this, request = std::move(request), &converters, rules, workers = std::move(workers), done = std::move(done)] {
        PostingUi ui(*this, ui_);
        RunReport report;
        std::u16string stopped;
        try {
          report = RunConversion(std::vector<RunRequest>{request}, converters, rules, ui, workers);
        } catch (const std::bad_alloc&) {
          // The files so far stay done, the rest untouched.
          stopped = texts::kRunFailedMemory;
          report.cancelled = true;
        } catch (const std::exception& e) {
          stopped = RunFailedText(e.what());
          report.cancelled = true;
        }
        // Posted after everything the run said, so the report arrives last.
        QMetaObject::invokeMethod(
            this,
            [this, done, report = std::move(report), stopped, dryRun = request.options.dryRun]() mutable {
              worker_.join();
              DeliverUpdate();
              // A preview cancelled after its last file began is cancelled all the same:
              // キャンセル counts until the report is handed over, and it wrote nothing.
              if (dryRun && cancel_) report.cancelled = true;
              done(report, stopped);
            },
            Qt::QueuedConnection);
      });
}

}  // namespace stratomat
