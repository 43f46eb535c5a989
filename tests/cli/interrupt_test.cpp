/*
 * Runs the command line as a child process on 3000 copies of one sample drawing and sends it
 * SIGINT once its progress reaches the twentieth file. It then checks what the stopped run left:
 * its exit status, the converted files against the report, staged and temporary leftovers, and the
 * summary of files not converted. ReadText lets the test poll the child's err file while that file
 * is still being written. The test is skipped on Windows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "jww/sample_drawing.h"
#include "support/test_support.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace stratomat {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// Empty while the file is not there yet.
std::string ReadText(const fs::path& path) {
  // The error_code overload keeps exists from throwing, so a file not yet created reads as empty.
  std::error_code missing;
  if (!fs::exists(path, missing)) return "";
  const Bytes bytes = testing::ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}
#endif

// Ctrl-C stops a run after the file being written: nothing staged is left, every file
// named as converted is there, and the files not converted are named.
TEST(Interrupt, CtrlCStopsAfterTheCurrentFileAndLeavesNothingStaged) {
#ifdef _WIN32
  GTEST_SKIP() << "the signal is POSIX's";
#else
  testing::TempDir dir;
  const fs::path src = dir.path() / "src", dst = dir.path() / "dst";
  fs::create_directory(src);
  fs::create_directory(dst);
  const Bytes drawing = testing::SampleDrawing({});
  // There are enough files that the run is still going when the signal comes, and two jobs mean
  // work is in flight when it stops.
  constexpr int kFiles = 3000;
  // -- ends the options, so every argument after it is a file.
  std::vector<std::string> args = {STRATOMAT_CLI, "convert", "--jobs", "2", "--to", dst.string(), "--"};
  for (int i = 0; i < kFiles; ++i) {
    const fs::path file = src / ("f" + std::to_string(i) + ".jww");
    testing::WriteBytes(file, drawing);
    args.push_back(file.string());
  }
  const fs::path out = dir.path() / "out.txt", err = dir.path() / "err.txt";
  // The child points descriptors 1 and 2 at the two files before execv. If execv returns,
  // _exit(127) ends the child before it can run any of the test.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // Once a few files are done, as a user would press Ctrl-C.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Polls err for the progress marker [20/ every 2 ms. After 60 s it gives up waiting and sends
  // the signal anyway.
  while (ReadText(err).find("[20/") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(child, SIGINT);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "a first Ctrl-C lets the run end itself";
  EXPECT_EQ(WEXITSTATUS(status), 130);

  const std::string results = ReadText(out), messages = ReadText(err);
  int converted = 0;
  // Each ": converted" in out is one file the report names as done.
  for (std::size_t at = 0; (at = results.find(": converted", at)) != std::string::npos; ++at) ++converted;
  EXPECT_GT(converted, 0);
  EXPECT_LT(converted, kFiles) << "the run ended before the signal";
  int left = 0;
  for (const auto& entry : fs::directory_iterator(dst)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".stratomat-"), std::string::npos) << "staged file left: " << name;
    EXPECT_EQ(testing::ReadBytes(entry.path()).empty(), false) << name;
    ++left;
  }
  // Every file in dst must be a non-empty output named in the report, no more and no fewer.
  EXPECT_EQ(left, converted);
  // The last file on the command line is never reached, so it must be named as stopped.
  EXPECT_NE(messages.find("f" + std::to_string(kFiles - 1) + ".jww: not converted: the run was stopped"),
            std::string::npos);
  EXPECT_NE(messages.find(std::to_string(kFiles - converted) + " files were not converted"), std::string::npos)
      << messages.substr(messages.size() > 400 ? messages.size() - 400 : 0);
  // Nor is a work folder of this run left in the temporary folder.
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) {
    // rfind(prefix, 0) matches only at the start, so this checks for names that begin with
    // stratomat-, the child's pid and a dash.
    EXPECT_EQ(entry.path().filename().string().rfind("stratomat-" + std::to_string(child) + "-", 0), std::string::npos)
        << entry.path();
  }
#endif
}

}  // namespace
}  // namespace stratomat
