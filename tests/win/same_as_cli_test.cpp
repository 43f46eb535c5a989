/*
 * Checks that the main window's 変換 and the command-line tool write identical files. A few drawings
 * of each kind are copied into the source folder and converted through the window. They are
 * converted again by launching the CLI as a child process with the same settings. The two sets of
 * outputs are then compared byte for byte. WindowsPath and RunCli turn the build's CLI path into a
 * command line that runs both on Windows and under wine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "win/main_window_fixture.h"
#include "win/wide_text.h"

namespace stratomat::win::testing {
namespace {

// wine runs Unix paths as they are seen from drive Z:.
std::wstring WindowsPath(const std::string& path) {
  std::wstring wide(path.begin(), path.end());
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  // Only a path starting with '/' gets the drive prefix: "/tmp/cli" becomes "Z:\tmp\cli", while a
  // Windows path only has its slashes turned.
  return path.rfind('/', 0) == 0 ? L"Z:" + wide : wide;
}

int RunCli(const std::wstring& arguments) {
  std::wstring command = L"\"" + WindowsPath(STRATOMAT_CLI) + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command buffer, hence the non-const string's data(); a
  // launch failure returns -1, which can never pass the check for 0.
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &process)) {
    return -1;
  }
  // Waits at most 60 s; a process still running then reports STILL_ACTIVE as its code, so the test
  // fails on the exit code rather than hanging.
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

// Real drawings of every kind, converted through the window's 変換 with a 1:1 rule set and
// by stratomat-cli with the same settings file: the files must match byte for byte.
TEST_F(MainWindowTest, ConvertsRealDrawingsByteForByteAsTheCommandLineDoes) {
  const fs::path corpus = stratomat::testing::CorpusDir();
  if (corpus.empty()) GTEST_SKIP() << "no corpus on this machine";
  std::vector<std::u16string> names;
  for (const char* kind : {"jww", "jws", "jwc", "jwk"}) {
    int taken = 0;
    for (const auto& entry : fs::directory_iterator(corpus / kind)) {
      // The post-increment lets two entries through and breaks on the third, so each kind
      // contributes at most two files.
      if (taken++ == 2) break;
      fs::copy_file(entry.path(), src_ / entry.path().filename());
      names.push_back(Text(entry.path().filename()));
    }
  }
  Settings stored;
  stored.sourceFolder = Text(src_);
  stored.destinationFolder = Text(dst_);
  stored.rules.mode = ByGroupAndLayer;
  // Every code moves somewhere else: code 0x13 (19) gives 236, so group 14, layer 12, and code 0
  // gives group 15, layer 15.
  for (int code = 0; code < 256; ++code) stored.rules.pairRules[code] = {(255 - code) / 16, (255 - code) % 16};
  ASSERT_TRUE(SaveSettings(Files().settingsFile, stored));
  const fs::path rules = temp_.path() / "rules.dat";
  // The copy is taken before the window starts, so nothing the window writes during its run can
  // change what the CLI reads.
  fs::copy_file(app_ / "stratomat.dat", rules);

  auto window = Start();
  SelectNames(window->fileList(), names);
  Click(window->convertButton());
  // The conversion finishes while messages are pumped; up to 60 s is allowed.
  ASSERT_TRUE(PumpUntil([&] { return !window->RunInProgress(); }, 60000));

  const fs::path byCli = temp_.path() / "cli";
  fs::create_directories(byCli);
  std::wstring arguments = L"convert --settings \"" + rules.wstring() + L"\" --to \"" + byCli.wstring() + L"\"";
  for (const std::u16string& name : names) arguments += L" \"" + (src_ / fs::path(Wide(name))).wstring() + L"\"";
  ASSERT_EQ(RunCli(arguments), 0);

  for (const std::u16string& name : names) {
    const fs::path file(Wide(name));
    ASSERT_TRUE(fs::exists(dst_ / file)) << file.string();
    EXPECT_EQ(ReadBytes(dst_ / file), ReadBytes(byCli / file)) << file.string();
  }
}

}  // namespace
}  // namespace stratomat::win::testing
