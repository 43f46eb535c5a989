#include "gui/folder_lister.h"

#include <QMetaObject>
#include <chrono>
#include <utility>

namespace stratomat {
namespace {

// Rows reach the window at most this often, so that a large folder costs few repaints
// and a small one shows at once.
constexpr auto kDeliveryInterval = std::chrono::milliseconds(50);

}  // namespace

FolderLister::FolderLister(RowsRead rowsRead, Done done, QObject* parent)
    : QObject(parent), rowsRead_(std::move(rowsRead)), done_(std::move(done)) {}

FolderLister::~FolderLister() { Stop(); }

void FolderLister::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  stop_ = false;
  ++generation_;
  listing_ = false;
}

void FolderLister::Start(const std::u16string& folder, const std::u16string& mask, int workers) {
  Stop();
  listing_ = true;
  const unsigned generation = generation_;
  thread_ = std::thread([this, folder, mask, workers, generation] {
    using Clock = std::chrono::steady_clock;
    std::vector<ListRow> rows;
    int count = 0;
    Clock::time_point last = Clock::now();
    const bool exists = ListFolderRows(folder, mask, workers, [&](ListRow&& row) {
      if (stop_) return false;
      rows.push_back(std::move(row));
      ++count;
      // The first row at once: the list shows something as soon as there is something.
      if (count == 1 || Clock::now() - last >= kDeliveryInterval) {
        QMetaObject::invokeMethod(
            this, [this, generation, batch = std::move(rows)]() mutable { Deliver(generation, std::move(batch)); },
            Qt::QueuedConnection);
        rows.clear();
        last = Clock::now();
      }
      return true;
    });
    if (stop_) return;
    QMetaObject::invokeMethod(
        this,
        [this, generation, exists, count, batch = std::move(rows)]() mutable {
          Deliver(generation, std::move(batch));
          Finish(generation, exists, count);
        },
        Qt::QueuedConnection);
  });
}

void FolderLister::Deliver(unsigned generation, std::vector<ListRow> rows) {
  if (generation == generation_ && !rows.empty()) rowsRead_(std::move(rows));
}

void FolderLister::Finish(unsigned generation, bool folderExists, int rowCount) {
  if (generation != generation_) return;
  listing_ = false;
  if (thread_.joinable()) thread_.join();
  done_(folderExists, rowCount);
}

}  // namespace stratomat
