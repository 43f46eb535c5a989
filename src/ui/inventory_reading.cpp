/*
 * Runs a Read function on a worker thread, posting progress to the window's thread at most every
 * 100 ms and the finished table once. Stop sets stop_, joins the thread and bumps generation_;
 * posted tasks compare their captured generation with it and hold self_ only weakly, so results of
 * a stopped reading, or of a destroyed object, are dropped.
 */
#include "ui/inventory_reading.h"

#include <chrono>
#include <utility>

#include "util/text.h"

namespace stratomat {
namespace {

// Progress reaches the window at most this often: a folder of small files reads faster
// than a window can show each one.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

}  // namespace

InventoryReading::InventoryReading(PostToWindow post, Progress progress, Done done)
    : post_(std::move(post)), progress_(std::move(progress)), done_(std::move(done)) {}

InventoryReading::~InventoryReading() { Stop(); }

void InventoryReading::Stop() {
  stop_ = true;
  // Waits for the current file to finish, since stop_ is asked only between files.
  if (thread_.joinable()) thread_.join();
  stop_ = false;
  // Bumped after the join, so progress or a table already posted by the stopped reading no longer
  // matches.
  ++generation_;
  reading_ = false;
}

void InventoryReading::Start(const std::u16string& folder, const std::vector<std::u16string>& names, Read read) {
  Stop();
  reading_ = true;
  const unsigned generation = generation_;
  const std::weak_ptr<InventoryReading*> self = self_;
  thread_ = std::thread([this, self, generation, folder, names, read = std::move(read)] {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    InventoryTable table = read(folder, names, [&](int done, int total) {
      if (stop_) return false;
      // A report of zero files read is never posted, and the first one waits until 100 ms after
      // the start.
      if (done > 0 && Clock::now() - last >= kProgressInterval) {
        last = Clock::now();
        post_([self, generation, done, total] {
          if (const auto reading = self.lock();
              reading && (*reading)->generation_ == generation && (*reading)->progress_) {
            (*reading)->progress_(done, total);
          }
        });
      }
      return true;
    });
    // A stopped reading posts no table, so done_ is never called for it.
    if (stop_) return;
    post_([self, generation, table = std::move(table)]() mutable {
      if (const auto reading = self.lock()) (*reading)->Finish(generation, std::move(table));
    });
  });
}

void InventoryReading::Finish(unsigned generation, InventoryTable table) {
  if (generation != generation_) return;
  reading_ = false;
  // Posting the table is the thread's last statement, so this join only waits for that to return.
  if (thread_.joinable()) thread_.join();
  done_(std::move(table));
}

std::u16string InventoryReadingText(int read, int total) {
  return u"レイヤ名を読み込んでいます（" + IntToText(read) + u"/" + IntToText(total) + u"）…";
}

}  // namespace stratomat
