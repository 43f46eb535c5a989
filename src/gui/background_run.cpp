#include "gui/background_run.h"

#include <QMetaObject>
#include <exception>
#include <new>
#include <utility>

#include "ui/window_texts.h"

namespace stratomat {
namespace {

// The RunUi the worker talks to. Messages are posted to the GUI thread one by one;
// status and progress go through the run's latest-value slots.
class PostingUi : public RunUi {
 public:
  PostingUi(BackgroundRun& run, RunUi& target) : run_(run), target_(target) {}

  void ShowMessage(const std::u16string& text) override {
    Post([&target = target_, text] { target.ShowMessage(text); });
  }
  void SetStatusText(const std::u16string& text) override { run_.PostStatus(text); }
  void DestinationRefused() override {
    Post([&target = target_] { target.DestinationRefused(); });
  }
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

void BackgroundRun::PostStatus(const std::u16string& text) {
  std::lock_guard lock(mutex_);
  status_ = text;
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
  std::optional<std::u16string> status;
  std::optional<Progress> progress;
  {
    std::lock_guard lock(mutex_);
    status.swap(status_);
    progress.swap(progress_);
    updatePosted_ = false;
  }
  if (progress) ui_.FileStarting(progress->index, progress->total, progress->name);
  if (status) ui_.SetStatusText(*status);
}

void BackgroundRun::Start(RunRequest request, ConverterSet& converters, ConversionRules rules, RunWorkers workers,
                          std::function<void(const RunReport&)> done) {
  if (Running()) return;
  cancel_ = false;
  worker_ = std::thread(
      [this, request = std::move(request), &converters, rules, workers = std::move(workers), done = std::move(done)] {
        PostingUi ui(*this, ui_);
        RunReport report;
        try {
          report = RunConversion(std::vector<RunRequest>{request}, converters, rules, ui, workers);
        } catch (const std::bad_alloc&) {
          // The files so far stay done, the rest untouched.
          ui.ShowMessage(texts::kRunFailedMemory);
          report.cancelled = true;
        } catch (const std::exception& e) {
          ui.ShowMessage(RunFailedText(e.what()));
          report.cancelled = true;
        }
        // Posted after everything the run said, so the report arrives last.
        QMetaObject::invokeMethod(
            this,
            [this, done, report = std::move(report), dryRun = request.options.dryRun]() mutable {
              worker_.join();
              DeliverUpdate();
              // A preview cancelled after its last file began is cancelled all the same:
              // キャンセル counts until the report is handed over, and it wrote nothing.
              if (dryRun && cancel_) report.cancelled = true;
              done(report);
            },
            Qt::QueuedConnection);
      });
}

}  // namespace stratomat
