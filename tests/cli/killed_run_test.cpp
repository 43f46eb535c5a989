// A batch run killed outright at random moments, then run again: what the user had is
// never lost, and the run that finishes leaves nothing of the killed ones behind.
#ifndef _WIN32

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/settings.h"
#include "support/one_line_drawings.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 300;
constexpr int kKills = 10;

std::string Name(int i) { return "plan" + std::to_string(i) + ".jww"; }

// A drawing large enough that a run of kFiles takes a while to kill into.
void WriteDrawing(const fs::path& path, double length) {
  TJwwData drawing = testing::LineOnOneThree();
  drawing.EntLine[0].end_x = length;
  for (int i = 1; i < 2000; ++i) {
    drawing.EntLine.push_back(drawing.EntLine[0]);
    drawing.EntLine.back().start_y = i;
    drawing.EntNo.push_back({kEntLine, static_cast<std::int32_t>(i)});
  }
  testing::WriteJww(drawing, path);
}

// Starts the command line on every source file into dst, with its own temporary folder.
pid_t StartConvert(const fs::path& settings, const fs::path& src, const fs::path& dst, const fs::path& temp,
                   int jobs = 1) {
  std::vector<std::string> args = {STRATOMAT_CLI,        "convert", "--settings", settings.string(), "--jobs",
                                   std::to_string(jobs), "--to",    dst.string()};
  for (int i = 0; i < kFiles; ++i) args.push_back((src / Name(i)).string());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string tmpdir = temp.string();
  std::fflush(nullptr);  // the child must not write this process's buffered output again
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("TMPDIR", tmpdir.c_str(), 1);
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(127);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

std::vector<std::string> Leftovers(const fs::path& dst, const fs::path& temp) {
  std::vector<std::string> found;
  for (const fs::directory_entry& e : fs::directory_iterator(dst)) {
    if (e.path().extension() == ".tmp") found.push_back(e.path().string());
  }
  for (const fs::directory_entry& e : fs::directory_iterator(temp)) found.push_back(e.path().string());
  return found;
}

TEST(KilledRun, EveryFileAsItWasOrConvertedAndEarlierBackupsSurvive) {
  testing::TempDir dir;
  const fs::path src = dir.path() / "src", dst = dir.path() / "dst", ref = dir.path() / "ref";
  const fs::path temp = dir.path() / "temp", settings = dir.path() / "rules.dat";
  for (const fs::path& p : {src, dst, ref, temp}) fs::create_directory(p);
  Settings rules;
  rules.rules.allRule = {0, 0};
  ASSERT_TRUE(SaveSettings(FromFsPath(settings), rules));
  for (int i = 0; i < kFiles; ++i) {
    WriteDrawing(src / Name(i), 100);
    WriteDrawing(dst / Name(i), 50);  // the user's earlier version, kept as .BAK when replaced
  }
  const Bytes earlier = testing::ReadBytes(dst / Name(0));

  const Clock::time_point start = Clock::now();
  ASSERT_EQ(Wait(StartConvert(settings, src, ref, temp)), 0);
  const auto whole_run = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
  const Bytes converted = testing::ReadBytes(ref / Name(0));
  ASSERT_NE(converted, earlier);

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long long> moment(0, whole_run.count());
  // Outputs are named in batches, with and without workers: a kill between the flush of a
  // batch, its backups and its names leaves each file whole.
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t pid = StartConvert(settings, src, dst, temp, 1 + kill % 2);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(pid, SIGKILL);
    Wait(pid);
    for (int i = 0; i < kFiles; ++i) {
      const Bytes now = testing::ReadBytes(dst / Name(i));
      ASSERT_TRUE(now == earlier || now == converted) << Name(i) << " after kill " << kill;
      const fs::path backup = dst / ("plan" + std::to_string(i) + ".BAK");
      if (fs::exists(backup)) {
        ASSERT_EQ(testing::ReadBytes(backup), earlier) << backup << " after kill " << kill;
      } else {
        ASSERT_EQ(now, earlier) << Name(i) << " replaced before its backup, kill " << kill;
      }
    }
  }

  ASSERT_EQ(Wait(StartConvert(settings, src, dst, temp)), 0);
  EXPECT_EQ(Leftovers(dst, temp), std::vector<std::string>{});
  for (int i = 0; i < kFiles; ++i) {
    ASSERT_EQ(testing::ReadBytes(dst / Name(i)), converted) << Name(i);
    ASSERT_EQ(testing::ReadBytes(dst / ("plan" + std::to_string(i) + ".BAK")), earlier) << Name(i);
  }
}

}  // namespace
}  // namespace stratomat

#endif
