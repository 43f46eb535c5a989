/*
 * Checks that OrderedPool, when some or all of its threads fail to start, still returns every item
 * through TakeNext in index order, rethrows an item's exception at that item's turn, and computes
 * only the items taken when no thread starts.
 */
#include "app/ordered_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <system_error>

namespace stratomat {
namespace {

// Starts at most `allowed` threads, then fails as a system out of threads does.
OrderedPool<std::string>::StartThread StartAtMost(int allowed) {
  // The mutable `started` counts this function's own launches; the call after `allowed` ones
  // throws, as std::thread itself does when the system has no threads left.
  return [allowed, started = 0](std::function<void()> body) mutable {
    if (started == allowed) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    ++started;
    return std::thread(std::move(body));
  };
}

TEST(OrderedPool, ThreadsThatCannotStartLeaveTheResultsAsTheyWere) {
  for (int allowed : {0, 1, 2, 3}) {
    SCOPED_TRACE(allowed);
    std::atomic<int> highest_worker{-1};
    OrderedPool<std::string> pool(
        8, 3, 2,
        [&](int worker, std::size_t i) {
          int seen = highest_worker.load();
          // Keeps a running maximum of worker numbers, retrying only while this worker's number is
          // still higher than the stored one.
          while (worker > seen && !highest_worker.compare_exchange_weak(seen, worker)) {
          }
          if (i == 5) throw std::runtime_error("item 5");
          return "item " + std::to_string(i);
        },
        StartAtMost(allowed));
    for (std::size_t i = 0; i < 8; ++i) {
      if (i == 5) {
        EXPECT_THROW(pool.TakeNext(), std::runtime_error);
      } else {
        EXPECT_EQ(pool.TakeNext(), "item " + std::to_string(i));
      }
    }
    // Only workers that started did any work; with none, the caller worked as worker 0.
    EXPECT_LT(highest_worker.load(), std::max(allowed, 1));
  }
}

TEST(OrderedPool, StoppingEarlyWithoutThreadsComputesNothingMore) {
  int computed = 0;
  {
    OrderedPool<int> pool(
        10, 2, 4, [&](int, std::size_t i) { return ++computed, static_cast<int>(i); },
        [](std::function<void()>) -> std::thread {
          throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        });
    EXPECT_EQ(pool.TakeNext(), 0);
    EXPECT_EQ(pool.TakeNext(), 1);
  }
  // With no threads, the two TakeNext calls computed items 0 and 1 only, and destroying the pool
  // computed none of items 2 to 9.
  EXPECT_EQ(computed, 2);
}

}  // namespace
}  // namespace stratomat
