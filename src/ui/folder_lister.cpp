/*
 * Runs ListFolderRows on a worker thread and posts its rows through post_ to the window's thread
 * in batches, then a last batch and Done. Each listing carries the generation_ it started under;
 * Deliver and Finish drop anything whose number no longer matches. Tasks hold self_ only weakly,
 * so a task that runs after the lister is destroyed finds nothing and does nothing.
 */
#include "ui/folder_lister.h"

#include <chrono>
#include <utility>

namespace stratomat {
namespace {

// Rows reach the window at most this often, so that a large folder costs few repaints
// and a small one shows at once.
constexpr auto kDeliveryInterval = std::chrono::milliseconds(50);

}  // namespace

FolderLister::FolderLister(PostToWindow post, RowsRead rowsRead, Done done)
    : post_(std::move(post)), rowsRead_(std::move(rowsRead)), done_(std::move(done)) {}

FolderLister::~FolderLister() { Stop(); }

void FolderLister::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  // Cleared after the join, so the next thread starts with stop_ false.
  stop_ = false;
  // Bumped after the join: every task the stopped thread already posted carries the old number,
  // and Deliver and Finish ignore it.
  ++generation_;
  listing_ = false;
}

void FolderLister::Start(const std::u16string& folder, const std::u16string& mask, int workers) {
  Stop();
  listing_ = true;
  // Already bumped by Stop, so this listing's number differs from every earlier listing's.
  const unsigned generation = generation_;
  const std::weak_ptr<FolderLister*> self = self_;
  thread_ = std::thread([this, self, folder, mask, workers, generation] {
    using Clock = std::chrono::steady_clock;
    std::vector<ListRow> rows;
    int count = 0;
    Clock::time_point last = Clock::now();
    const bool exists = ListFolderRows(folder, mask, workers, [&](ListRow&& row) {
      // Once stop_ is set, no more rows are gathered or posted.
      if (stop_) return false;
      rows.push_back(std::move(row));
      ++count;
      // The first row at once: the list shows something as soon as there is something.
      if (count == 1 || Clock::now() - last >= kDeliveryInterval) {
        post_([self, generation, batch = std::move(rows)]() mutable {
          if (const auto lister = self.lock()) (*lister)->Deliver(generation, std::move(batch));
        });
        rows.clear();
        last = Clock::now();
      }
      return true;
    });
    // A stopped listing posts neither a last batch nor Done.
    if (stop_) return;
    post_([self, generation, exists, count, batch = std::move(rows)]() mutable {
      if (const auto lister = self.lock()) {
        (*lister)->Deliver(generation, std::move(batch));
        (*lister)->Finish(generation, exists, count);
      }
    });
  });
}

void FolderLister::Deliver(unsigned generation, std::vector<ListRow> rows) {
  if (generation == generation_ && !rows.empty()) rowsRead_(std::move(rows));
}

void FolderLister::Finish(unsigned generation, bool folderExists, int rowCount) {
  if (generation != generation_) return;
  listing_ = false;
  // The final post is the thread's last statement, so this join waits only for that call to
  // return.
  if (thread_.joinable()) thread_.join();
  done_(folderExists, rowCount);
}

}  // namespace stratomat
