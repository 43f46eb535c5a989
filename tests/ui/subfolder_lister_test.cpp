/*
 * Checks SubfolderLister, which lists folders off the window thread through an injected listing
 * function and hands each result back as a task posted to the queue. It also checks the deliver
 * callback that receives each result by key, and it covers ListSubfolders and MergeChildren on
 * their own. A Gate blocks the listing for a chosen folder until the test opens it, standing in
 * for a slow drive. That lets the tests show that other folders still arrive, that a repeated
 * request is not listed twice, and that nothing is delivered once the lister has been destroyed.
 */
#include "ui/subfolder_lister.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "support/task_queue.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::TaskQueue;

// A listing that holds until the test lets it go, as a folder on a slow network drive.
class Gate {
 public:
  void Wait() {
    std::unique_lock lock(mutex_);
    // The predicate makes Wait return at once if Open came first, and guards against spurious
    // wakeups.
    opened_.wait(lock, [&] { return open_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  // Never reset, so once opened every later Wait passes.
  bool open_ = false;
};

TEST(SubfolderLister, ASlowFolderHoldsUpNoOtherListingAndEachArrivesInNaturalOrderOnce) {
  TaskQueue queue;
  Gate gate;
  std::atomic<int> calls = 0;
  std::map<std::uint64_t, std::optional<SubfolderNames>> listed;
  SubfolderLister lister([&](std::function<void()> task) { queue.Post(std::move(task)); },
                         [&](std::uint64_t key, std::optional<SubfolderNames> names) { listed[key] = names; },
                         [&](const std::u16string& folder) -> std::optional<SubfolderNames> {
                           ++calls;
                           if (folder == u"slow") gate.Wait();
                           if (folder == u"gone") return std::nullopt;
                           // Given out of order on purpose; the lister must hand them back sorted.
                           return SubfolderNames{u"図10", u"b", u"図9", u"A"};
                         });
  lister.Request(1, u"slow");
  lister.Request(2, u"fast");
  lister.Request(3, u"gone");
  // Results are delivered only from posted tasks, so nothing can arrive before the queue is
  // pumped.
  EXPECT_TRUE(listed.empty()) << "nothing reaches the window outside its own tasks";
  ASSERT_TRUE(queue.PumpUntil([&] { return listed.size() == 2; }));
  // Numbers in names compare by value, so 図9 comes before 図10, and A sorts before b.
  EXPECT_EQ(listed.at(2), (SubfolderNames{u"A", u"b", u"図9", u"図10"}));
  // A folder the listing function cannot read arrives as nullopt rather than being dropped.
  EXPECT_EQ(listed.at(3), std::nullopt);
  EXPECT_TRUE(lister.Pending(1));
  EXPECT_TRUE(lister.Busy());
  // Key 1 is still waiting, so asking again adds no second call, and calls ends at 3.
  lister.Request(1, u"slow");  // opened again while it waits: listed once
  gate.Open();
  ASSERT_TRUE(queue.PumpUntil([&] { return !lister.Busy(); }));
  EXPECT_TRUE(listed.at(1).has_value());
  EXPECT_EQ(calls, 3);
}

TEST(SubfolderLister, NothingArrivesOnceTheListerIsGone) {
  TaskQueue queue;
  Gate gate;
  bool arrived = false;
  // Declared outside the lister's scope so the thread outlives it and can be joined after the
  // lister is gone.
  std::thread later;
  {
    SubfolderLister lister([&](std::function<void()> task) { queue.Post(std::move(task)); },
                           [&](std::uint64_t, std::optional<SubfolderNames>) { arrived = true; },
                           [&](const std::u16string&) -> std::optional<SubfolderNames> {
                             gate.Wait();
                             return SubfolderNames{u"a"};
                           });
    lister.Request(7, u"slow");
    // The window closes while the drive still answers; the lister waits for it.
    later = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      gate.Open();
    });
  }
  later.join();
  // Runs whatever was posted before and during the lister's destruction; the deliver callback must
  // not be reached.
  queue.RunPosted();
  EXPECT_FALSE(arrived);
}

TEST(SubfolderLister, ListsTheFoldersAndLinksToFoldersButNoFiles) {
  testing::TempDir dir;
  fs::create_directories(dir.path() / "plans");
  fs::create_directories(dir.path() / "old");
  testing::WriteBytes(dir.path() / "note.jww", testing::B("x"));
  std::error_code error;
  // Errors are ignored because making links can fail here; the checks below expect the link only
  // if it was made.
  fs::create_directory_symlink(dir.path() / "plans", dir.path() / "linked", error);
  // A link to a file must not be listed, whether or not it was made.
  fs::create_symlink(dir.path() / "note.jww", dir.path() / "to-file", error);
  std::optional<SubfolderNames> names = ListSubfolders(FromFsPath(dir.path()));
  ASSERT_TRUE(names.has_value());
  // Sorted here so the check does not depend on the order ListSubfolders returns.
  std::sort(names->begin(), names->end());
  SubfolderNames expected{u"old", u"plans"};
  if (fs::is_symlink(dir.path() / "linked")) expected.insert(expected.begin(), u"linked");
  EXPECT_EQ(*names, expected);
  // A folder that does not exist gives nullopt, not an empty list.
  EXPECT_EQ(ListSubfolders(FromFsPath(dir.path() / "missing")), std::nullopt);
}

TEST(SubfolderLister, AFreshListingKeepsTheShownChildrenItStillNamesAndPlacesTheNewOnes) {
  struct Case {
    std::vector<std::u16string> shown;
    SubfolderNames listed;
    // The index of the shown child with the same name, or nullopt for a name that must be added.
    std::vector<std::optional<std::size_t>> expected;  // per listed name
  };
  const Case cases[] = {
      {{}, {u"a", u"b"}, {std::nullopt, std::nullopt}},                                    // first look
      {{u"a", u"c", u"d"}, {u"a", u"b", u"d", u"e"}, {0, std::nullopt, 2, std::nullopt}},  // c gone
      {{u"a", u"b"}, {}, {}},                                                              // all gone
      {{u"a"}, {u"A", u"a"}, {std::nullopt, 0}},                                           // names as written
  };
  for (const Case& c : cases) {
    const std::vector<ChildStep> steps = MergeChildren(c.shown, c.listed);
    ASSERT_EQ(steps.size(), c.listed.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].name, c.listed[i]);
      EXPECT_EQ(steps[i].shown, c.expected[i]) << testing::Utf8(c.listed[i]);
    }
  }
}

}  // namespace
}  // namespace stratomat
