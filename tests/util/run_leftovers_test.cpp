#include "util/run_leftovers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "support/test_support.h"
#include "util/file_io.h"
#include "util/paths.h"
#include "util/platform.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;

// Far above any process id a system hands out: a run that has ended.
constexpr char kEnded[] = "99999999";

// The start of a staged name's tail made on this machine by this user.
std::string Here() { return ".stratomat-" + testing::Utf8(MachineTag()) + "-"; }

void Put(const fs::path& path) {
  fs::create_directories(path.parent_path());
  testing::WriteBytes(path, testing::B("x"));
}

TEST(RunLeftovers, OnlyTheProjectsOwnShapesNameAnOwner) {
  using Owner = std::optional<StagingOwner>;
  struct Case {
    std::u16string name;
    Owner staging;
    std::optional<std::uint64_t> workFolder;
  } cases[] = {
      {u"a.jww.stratomat-k3x9a0zq-4242-abcd0123.tmp", StagingOwner{u"k3x9a0zq", 4242}, std::nullopt},
      {u"図面 1.jws.stratomat-00000000-7-zzzzzzzz.tmp", StagingOwner{u"00000000", 7}, std::nullopt},
      {u"stratomat-probe.stratomat-abcdefgh-12-a1b2c3d4.tmp", StagingOwner{u"abcdefgh", 12}, std::nullopt},
      {u"stratomat-4242-w1", std::nullopt, 4242},
      {u"stratomat-4242-Ab12Cd", std::nullopt, 4242},  // made by mkdtemp
      // An earlier release's shape, without a machine: whose it is cannot be told.
      {u"a.jww.stratomat-4242-abcd0123.tmp", std::nullopt, std::nullopt},
      {u"a.jww.stratomat-ABCDEFGH-4242-abcd0123.tmp", std::nullopt, std::nullopt},
      {u"a.jww.stratomat-abcdefg-4242-abcd0123.tmp", std::nullopt, std::nullopt},
      {u"a.jww.stratomat-abcdefgh-4242-abc.tmp", std::nullopt, std::nullopt},
      {u"a.jww.stratomat-abcdefgh-x42-abcd0123.tmp", std::nullopt, std::nullopt},
      {u"a.jww.stratomat-abcdefgh-4242-abcd0123.tmp.bak", std::nullopt, std::nullopt},
      {u"a.jww.stratomat-abcdefgh--abcd0123.tmp", std::nullopt, std::nullopt},
      {u"notes.tmp", std::nullopt, std::nullopt},
      {u"stratomat-test-ab12", std::nullopt, std::nullopt},
      {u"stratomat-4242-", std::nullopt, std::nullopt},
      {u"stratomat-4242-w1.png", std::nullopt, std::nullopt},
      {u"my-stratomat-4242-w1", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StagingNameOwner(c.name), c.staging) << testing::Utf8(c.name);
    EXPECT_EQ(WorkFolderOwner(c.name), c.workFolder) << testing::Utf8(c.name);
  }
  const std::u16string own = StagingNameBeside(u"x.jww");
  EXPECT_EQ(StagingNameOwner(own), (StagingOwner{MachineTag(), platform::CurrentProcessId()}));
  EXPECT_EQ(WorkFolderOwner(WorkFolderPrefix() + u"w1"), platform::CurrentProcessId());
  // Another machine, or another user of this one, has a tag of its own.
  EXPECT_NE(MachineTagOf(u"pc-a:1000"), MachineTagOf(u"pc-b:1000"));
  EXPECT_NE(MachineTagOf(u"pc-a:1000"), MachineTagOf(u"pc-a:1001"));
  EXPECT_EQ(MachineTagOf(u"pc-a:1000"), MachineTagOf(u"pc-a:1000"));
}

TEST(RunLeftovers, RemovesWhatEndedRunsLeftAndNothingElse) {
  testing::TempDir dir;
  const std::string ended = kEnded;
  const fs::path gone[] = {
      dir.path() / ("a.jww" + Here() + ended + "-abcd0123.tmp"),
      dir.path() / ("stratomat-" + ended + "-w1") / "image.png",
      dir.path() / ("stratomat-" + ended + "-Xy12ab") / "deeper" / "b.gz",
  };
  const fs::path kept[] = {
      dir.path() / "a.jww",
      dir.path() / "a.BAK",
      dir.path() / "notes.tmp",
      dir.path() / ("a.jww" + Here() + ended + "-abc.tmp"),
      // Another machine's on a shared folder, its process id meaningless here; and an
      // earlier release's, whose machine is unknown.
      dir.path() /
          (std::string("a.jww.stratomat-") + (testing::Utf8(MachineTag()) == "zzzzzzzz" ? "yyyyyyyy" : "zzzzzzzz") +
           "-" + ended + "-abcd0123.tmp"),
      dir.path() / ("a.jww.stratomat-" + ended + "-abcd0123.tmp"),
      dir.path() / ("stratomat-" + ended + "-w1.png"),
      // A folder in the staged file's shape, a file in the work folder's: not ours.
      dir.path() / ("d" + Here() + ended + "-abcd0123.tmp") / "x",
      dir.path() / ("stratomat-" + ended + "-w2"),
      // This process's own, still at work.
      ToFsPath(StagingNameBeside(FromFsPath(dir.path() / "b.jww"))),
      dir.path() / ToFsPath(WorkFolderPrefix() + u"w1") / "image.png",
  };
  for (const fs::path& p : gone) Put(p);
  for (const fs::path& p : kept) Put(p);
#ifndef _WIN32
  // Links in either shape lead elsewhere: neither they nor what they reach are touched.
  const fs::path link_file = dir.path() / ("c.jww" + Here() + ended + "-abcd0123.tmp");
  const fs::path link_folder = dir.path() / ("stratomat-" + ended + "-w9");
  fs::create_symlink(kept[0], link_file);
  fs::create_directory_symlink(kept[7].parent_path(), link_folder);
#endif

  EXPECT_EQ(RemoveLeftoversOfEndedRuns(FromFsPath(dir.path())), 3u);
  for (const fs::path& p : gone) EXPECT_FALSE(fs::exists(p.parent_path() == dir.path() ? p : p.parent_path())) << p;
  EXPECT_FALSE(fs::exists(dir.path() / ("stratomat-" + ended + "-Xy12ab")));
  for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
#ifndef _WIN32
  EXPECT_TRUE(fs::is_symlink(link_file));
  EXPECT_TRUE(fs::is_symlink(link_folder));
#endif
  EXPECT_EQ(RemoveLeftoversOfEndedRuns(FromFsPath(dir.path() / "missing")), 0u);
}

TEST(RunLeftovers, ANameWithThisProcesssIdMadeBeforeItStartedIsAnEarlierProcesss) {
  testing::TempDir dir;
  const fs::path earlier_file = ToFsPath(StagingNameBeside(FromFsPath(dir.path() / "a.jww")));
  const fs::path earlier_folder = dir.path() / ToFsPath(WorkFolderPrefix() + u"w1");
  const fs::path own = ToFsPath(StagingNameBeside(FromFsPath(dir.path() / "b.jww")));
  Put(earlier_file);
  Put(earlier_folder / "image.png");
  Put(own);
  const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(earlier_file, hour_ago);
  // mingw's library cannot set a folder's time; the file shows the rule there.
  std::error_code folder_time;
  fs::last_write_time(earlier_folder, hour_ago, folder_time);
  const bool folder_aged = !folder_time;

  EXPECT_EQ(RemoveLeftoversOfEndedRuns(FromFsPath(dir.path())), folder_aged ? 2u : 1u);
  EXPECT_FALSE(fs::exists(earlier_file));
  EXPECT_EQ(fs::exists(earlier_folder), !folder_aged);
  EXPECT_TRUE(fs::exists(own));
}

}  // namespace
}  // namespace stratomat
