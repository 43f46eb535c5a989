/*
 * Tests InventoryReading, which reads an inventory of drawings away from the window and reports
 * progress and the finished table through posted tasks. The first test compares the threaded table
 * with MakeInventoryTable called directly. The second passes a read function that ends only when
 * its goOn returns false. That function checks progress, Stop, replacement by a new Start, and
 * destruction mid-way, each time counting done calls.
 */
#include "ui/inventory_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "support/one_line_drawings.h"
#include "support/task_queue.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

using testing::TaskQueue;

struct Seen {
  std::optional<InventoryTable> table;
  int doneCalls = 0;
  int lastRead = -1;
};

// The progress callback keeps only the count read so far; the done callback counts its calls and
// keeps the table.
std::unique_ptr<InventoryReading> MakeReading(TaskQueue& queue, Seen& seen) {
  return std::make_unique<InventoryReading>([&queue](std::function<void()> task) { queue.Post(std::move(task)); },
                                            [&seen](int read, int) { seen.lastRead = read; },
                                            [&seen](InventoryTable table) {
                                              ++seen.doneCalls;
                                              seen.table = std::move(table);
                                            });
}

// The inventory of two real drawings arrives through pumped tasks and must equal what
// MakeInventoryTable gives for the same folder and names on this thread.
TEST(InventoryReading, TheTableOfTheRealFilesArrivesThroughTheWindowsTasks) {
  testing::TempDir dir;
  testing::WriteJwwWithNamedLayers(dir.path() / "a.jww", {{0x0F, u"寸法"}});
  testing::WriteJwwWithNamedLayers(dir.path() / "b.jww", {{0x12, u"壁"}});
  const std::u16string folder = FromFsPath(dir.path());
  TaskQueue queue;
  Seen seen;
  auto reading = MakeReading(queue, seen);
  reading->Start(folder, {u"a.jww", u"b.jww"});
  EXPECT_TRUE(reading->Reading());
  ASSERT_TRUE(queue.PumpUntil([&] { return !reading->Reading(); }));
  EXPECT_EQ(seen.doneCalls, 1);
  ASSERT_TRUE(seen.table.has_value());
  const InventoryTable direct = MakeInventoryTable(folder, {u"a.jww", u"b.jww"});
  EXPECT_EQ(seen.table->rows, direct.rows);
  EXPECT_EQ(seen.table->summary, direct.summary);
}

// Reads "files" until told to stop, each taking a while: a folder on a slow drive.
InventoryTable EndlessRead(const std::u16string&, const std::vector<std::u16string>&, const InventoryGoOn& goOn) {
  // goOn gets the count read so far and a large total. Each step sleeps 5 ms, so the function
  // returns only once goOn says stop.
  for (int read = 0; goOn(read, 1000000); ++read) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return {};
}

TEST(InventoryReading, ProgressComesWhileReadingAndAStoppedOrGoneReadingDeliversNothing) {
  TaskQueue queue;
  Seen seen;
  auto reading = MakeReading(queue, seen);
  // The third argument replaces the reading function with EndlessRead.
  reading->Start(u"", {u"a.jww"}, EndlessRead);
  // The window's loop goes on meanwhile, told how far the reading is.
  ASSERT_TRUE(queue.PumpUntil([&] { return seen.lastRead > 0; }));
  EXPECT_TRUE(reading->Reading());
  reading->Stop();
  EXPECT_FALSE(reading->Reading());
  // Anything queued before the Stop must not produce a done call.
  queue.RunPosted();
  EXPECT_EQ(seen.doneCalls, 0);

  // A new reading replaces the one under way; only its table arrives.
  seen = {};
  reading->Start(u"", {u"a.jww"}, EndlessRead);
  // This Start must end the endless reading. Its table's summary is the first name, so the check
  // below shows which reading delivered.
  reading->Start(u"", {u"b.jww"},
                 [&](const std::u16string&, const std::vector<std::u16string>& names, const InventoryGoOn&) {
                   InventoryTable table;
                   table.summary = names.front();
                   return table;
                 });
  ASSERT_TRUE(queue.PumpUntil([&] { return !reading->Reading(); }));
  EXPECT_EQ(seen.doneCalls, 1);
  EXPECT_EQ(seen.table->summary, u"b.jww");

  // The window closing mid-way: the reading stops after its current file, and the tasks
  // still queued do nothing.
  seen = {};
  reading->Start(u"", {u"a.jww"}, EndlessRead);
  // The pause lets EndlessRead get under way before the reading object is destroyed.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  reading.reset();
  queue.RunPosted();
  EXPECT_EQ(seen.doneCalls, 0);
}

}  // namespace
}  // namespace stratomat
