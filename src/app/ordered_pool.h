#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace stratomat {

// Workers a run uses by default: one per core.
inline int DefaultWorkerCount() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

// Computes work(worker, i) for the items 0..count-1 on worker threads, at most `ahead`
// items beyond the one the caller takes, and hands the results over in item order. The
// caller takes them one by one from item 0 on, and may stop early: destroying the pool
// lets each worker finish its current item and drops every result not taken.
// When the system starts fewer threads than asked, the pool runs with those that
// started; with none, the caller computes each item itself, as worker 0, when it takes it.
template <class Result>
class OrderedPool {
 public:
  using Work = std::function<Result(int worker, std::size_t index)>;
  // Starts a thread running body; throws std::system_error when it cannot.
  using StartThread = std::function<std::thread(std::function<void()> body)>;

  OrderedPool(
      std::size_t count, int workers, std::size_t ahead, Work work,
      const StartThread& start = [](std::function<void()> body) { return std::thread(std::move(body)); })
      : work_(std::move(work)), slots_(count), ahead_(std::max<std::size_t>(ahead, 1)) {
    const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), count));
    threads_.reserve(static_cast<std::size_t>(n));
    try {
      for (int w = 0; w < n; ++w) threads_.push_back(start([this, w] { Serve(w); }));
    } catch (const std::system_error&) {
      // Out of threads (or their memory): fewer workers, the same results.
    }
  }
  OrderedPool(const OrderedPool&) = delete;
  OrderedPool& operator=(const OrderedPool&) = delete;
  ~OrderedPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    room_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // The result of the next item, waiting for it; rethrows what its work threw.
  Result TakeNext() {
    if (threads_.empty()) return work_(0, taken_++);
    std::unique_lock lock(mutex_);
    const std::size_t index = taken_;
    ready_.wait(lock, [&] { return slots_[index].done; });
    Slot slot = std::move(slots_[index]);
    slots_[index] = Slot{};
    ++taken_;
    lock.unlock();
    room_.notify_one();
    if (slot.error) std::rethrow_exception(slot.error);
    return std::move(*slot.result);
  }

 private:
  struct Slot {
    bool done = false;
    std::optional<Result> result;
    std::exception_ptr error;
  };

  void Serve(int worker) {
    std::unique_lock lock(mutex_);
    while (true) {
      room_.wait(lock, [&] { return stopping_ || next_ >= slots_.size() || next_ < taken_ + ahead_; });
      if (stopping_ || next_ >= slots_.size()) return;
      const std::size_t index = next_++;
      lock.unlock();
      Slot slot;
      try {
        slot.result.emplace(work_(worker, index));
      } catch (...) {
        slot.error = std::current_exception();
      }
      slot.done = true;
      lock.lock();
      slots_[index] = std::move(slot);
      // Only the item the caller waits for wakes it.
      if (index == taken_) ready_.notify_one();
    }
  }

  Work work_;
  std::mutex mutex_;
  std::condition_variable ready_;  // the caller's next item is done
  std::condition_variable room_;   // an item was taken, or the pool stops
  std::vector<Slot> slots_;
  std::size_t ahead_;
  std::size_t next_ = 0;   // the next item a worker starts
  std::size_t taken_ = 0;  // items the caller has taken
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace stratomat
