/*
 * Tests FolderLister, which lists a folder's matching files away from the caller. It hands rows
 * and one final done call, giving whether the folder exists and the count, to the window only
 * through posted tasks. Here those tasks go to a TaskQueue that the test pumps. The test checks
 * delivery, then replacement by a new Start, then destruction with tasks still queued.
 */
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
#include "support/task_queue.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::TaskQueue;

struct Listed {
  std::vector<std::u16string> names;
  int doneCalls = 0;
  bool exists = false;
  int count = -1;
};

// Posted tasks go to the test's queue; rows add their names, and each done call is counted with
// its values kept.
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
  // Nothing has been pumped yet, so no row can have arrived.
  EXPECT_TRUE(listed.names.empty()) << "nothing reaches the window outside its own tasks";
  ASSERT_TRUE(queue.PumpUntil([&] { return !lister->Listing(); }));
  EXPECT_EQ(listed.names.size(), 40u);
  EXPECT_EQ(listed.doneCalls, 1);
  EXPECT_TRUE(listed.exists);
  EXPECT_EQ(listed.count, 40);

  // A listing stopped, or replaced by one of another folder, delivers nothing of its own.
  listed = {};
  lister->Start(folder, u"*.jww", 2);
  // This Start replaces the first one at once. Only the missing folder's done call arrives, with
  // exists false, and no row of the first listing.
  lister->Start(folder + u"missing", u"*.jww", 2);
  ASSERT_TRUE(queue.PumpUntil([&] { return !lister->Listing(); }));
  EXPECT_TRUE(listed.names.empty());
  EXPECT_EQ(listed.doneCalls, 1);
  EXPECT_FALSE(listed.exists);

  // Tasks still queued when the lister is gone (the window closing) do nothing.
  listed = {};
  lister->Start(folder, u"*.jww", 2);
  // The pause lets the lister post tasks before it is destroyed. Those tasks then run after reset
  // and must deliver nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  lister.reset();
  queue.RunPosted();
  EXPECT_TRUE(listed.names.empty());
  EXPECT_EQ(listed.doneCalls, 0);
}

}  // namespace
}  // namespace stratomat
