#include "ui/folder_lister.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "support/one_line_drawings.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;

// The window's message loop: tasks posted from the listing's thread, run when the test
// pumps them.
class TaskQueue {
 public:
  void Post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    posted_.notify_all();
  }
  // Runs what is queued; waits up to a while for the first task when there is none.
  void RunPosted() {
    std::deque<std::function<void()>> tasks;
    {
      std::unique_lock lock(mutex_);
      posted_.wait_for(lock, std::chrono::milliseconds(100), [&] { return !tasks_.empty(); });
      tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
  }
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      RunPosted();
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> tasks_;
};

struct Listed {
  std::vector<std::u16string> names;
  int doneCalls = 0;
  bool exists = false;
  int count = -1;
};

std::unique_ptr<FolderLister> MakeLister(TaskQueue& queue, Listed& listed) {
  return std::make_unique<FolderLister>([&queue](std::function<void()> task) { queue.Post(std::move(task)); },
                                        [&listed](std::vector<ListRow> rows) {
                                          for (const ListRow& row : rows) listed.names.push_back(row[0]);
                                        },
                                        [&listed](bool exists, int count) {
                                          ++listed.doneCalls;
                                          listed.exists = exists;
                                          listed.count = count;
                                        });
}

TEST(FolderLister, RowsArriveThroughTheWindowsTasksAndAStoppedOrGoneListingDeliversNothing) {
  testing::TempDir dir;
  for (int i = 0; i < 40; ++i) testing::WriteJww(dir.path() / ("d" + std::to_string(i) + ".jww"));
  const std::u16string folder = FromFsPath(dir.path());

  TaskQueue queue;
  Listed listed;
  auto lister = MakeLister(queue, listed);
  lister->Start(folder, u"*.jww", 2);
  EXPECT_TRUE(lister->Listing());
  EXPECT_TRUE(listed.names.empty()) << "nothing reaches the window outside its own tasks";
  ASSERT_TRUE(queue.PumpUntil([&] { return !lister->Listing(); }));
  EXPECT_EQ(listed.names.size(), 40u);
  EXPECT_EQ(listed.doneCalls, 1);
  EXPECT_TRUE(listed.exists);
  EXPECT_EQ(listed.count, 40);

  // A listing stopped, or replaced by one of another folder, delivers nothing of its own.
  listed = {};
  lister->Start(folder, u"*.jww", 2);
  lister->Start(folder + u"missing", u"*.jww", 2);
  ASSERT_TRUE(queue.PumpUntil([&] { return !lister->Listing(); }));
  EXPECT_TRUE(listed.names.empty());
  EXPECT_EQ(listed.doneCalls, 1);
  EXPECT_FALSE(listed.exists);

  // Tasks still queued when the lister is gone (the window closing) do nothing.
  listed = {};
  lister->Start(folder, u"*.jww", 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  lister.reset();
  queue.RunPosted();
  EXPECT_TRUE(listed.names.empty());
  EXPECT_EQ(listed.doneCalls, 0);
}

}  // namespace
}  // namespace stratomat
