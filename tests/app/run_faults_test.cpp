#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/converters.h"
#include "app/fake_run.h"
#include "jww/sample_drawing.h"
#include "support/test_support.h"
#include "util/fault_switch.h"
#include "util/file_io.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::B;
using testing::RecordingUi;

// A run over real drawings whose surroundings fail in some way. Whatever fails, the
// sources stay as they were, an earlier destination file is either untouched or kept
// as its .BAK, and every file not converted is named.
class RunFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(src_);
    fs::create_directory(dst_);
    for (int i = 0; i < 3; ++i) {
      testing::SampleOptions o;
      o.ver = 351 + 100 * i;
      sources_[i] = testing::SampleDrawing(o);
      testing::WriteBytes(src_ / kNames[i], sources_[i]);
    }
    testing::WriteBytes(dst_ / "a.jww", earlier_);
  }

  RunReport Run(RunUi& ui, std::vector<std::u16string> names = {u"a.jww", u"b.jww", u"c.jww"}) {
    ConverterSet converters = MakeConverterSet();
    return RunConversion({FromFsPath(src_), FromFsPath(dst_), std::move(names)}, converters, ConversionRules{}, ui);
  }

  void ExpectNothingLost() {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(testing::ReadBytes(src_ / kNames[i]), sources_[i]) << kNames[i];
    if (!fs::exists(dst_)) return;
    const bool untouched = fs::is_regular_file(dst_ / "a.jww") && testing::ReadBytes(dst_ / "a.jww") == earlier_;
    const bool backed_up = fs::is_regular_file(dst_ / "a.BAK") && testing::ReadBytes(dst_ / "a.BAK") == earlier_;
    EXPECT_TRUE(untouched || backed_up);
  }

  static constexpr const char* kNames[3] = {"a.jww", "b.jww", "c.jww"};
  testing::TempDir dir_;
  fs::path src_ = dir_.path() / "src";
  fs::path dst_ = dir_.path() / "dst";
  Bytes sources_[3];
  Bytes earlier_ = B("an earlier drawing the user keeps");
};

TEST_F(RunFaults, DiskFullWhileWritingLeavesNoPartialFile) {
  for (std::uint64_t limit : {0u, 100u, 3000u}) {
    platform::SetDiskSpace(limit);
    RecordingUi ui;
    RunReport report = Run(ui);
    platform::SetDiskSpace(std::nullopt);
    EXPECT_EQ(report.converted, 0) << limit;
    // The output is written before its backup is made: a file that cannot be written
    // makes no backup.
    EXPECT_EQ(testing::FailureLines(report),
              (std::vector<std::u16string>{u"a.jww（書き込みできません：ディスクの空きが足りません）",
                                           u"b.jww（書き込みできません：ディスクの空きが足りません）",
                                           u"c.jww（書き込みできません：ディスクの空きが足りません）"}));
    EXPECT_FALSE(fs::exists(dst_ / "b.jww"));
    EXPECT_FALSE(fs::exists(dst_ / "c.jww"));
    EXPECT_FALSE(fs::exists(dst_ / "a.BAK"));
    ExpectNothingLost();
  }
}

// Removes the destination folder when the run announces its second file.
class VanishingDestinationUi : public RecordingUi {
 public:
  VanishingDestinationUi(fs::path dst, std::u16string trigger) : dst_(std::move(dst)), trigger_(std::move(trigger)) {}
  void ShowStatus(const RunStatus& status) override {
    RecordingUi::ShowStatus(status);
    if (status.kind == RunStatus::Kind::Converting && status.source.find(trigger_) != std::u16string::npos) {
      fs::remove_all(dst_);
    }
  }

 private:
  fs::path dst_;
  std::u16string trigger_;
};

// Files are named in batches: a.jww, staged but not yet named when the folder goes, fails
// with the rest, its backup first.
TEST_F(RunFaults, DestinationRemovedDuringTheRun) {
  VanishingDestinationUi ui(dst_, u"b.jww");
  RunReport report = Run(ui);
  EXPECT_EQ(report.converted, 0);
  EXPECT_EQ(testing::FailureLines(report),
            (std::vector<std::u16string>{u"a.jww（バックアップできません：ファイルが見つかりません）",
                                         u"b.jww（書き込みできません：ファイルが見つかりません）",
                                         u"c.jww（書き込みできません：ファイルが見つかりません）"}));
  EXPECT_EQ(ui.statuses.back(), u"0個のファイルを変換しました。");
  ExpectNothingLost();
}

TEST_F(RunFaults, SourceRemovedBetweenListingAndConversion) {
  fs::remove(src_ / "b.jww");
  sources_[1].clear();
  testing::WriteBytes(src_ / "b.jww", sources_[1]);  // now an empty file, and called so
  RecordingUi ui;
  RunReport report = Run(ui, {u"a.jww", u"b.jww", u"gone.jww", u"c.jww"});
  EXPECT_EQ(report.converted, 2);
  EXPECT_EQ(testing::FailureLines(report),
            (std::vector<std::u16string>{u"b.jww（読み込みできません：空のファイルです（0バイト））",
                                         u"gone.jww（読み込みできません：ファイルが見つかりません）"}));
  EXPECT_FALSE(fs::exists(dst_ / "gone.jww"));
  ExpectNothingLost();
}

TEST_F(RunFaults, BackupThatCannotBeMadeKeepsTheEarlierFile) {
  fs::create_directory(dst_ / "a.BAK");
  RecordingUi ui;
  RunReport report = Run(ui);
  EXPECT_EQ(report.converted, 2);
  EXPECT_EQ(testing::FailureLines(report),
            std::vector<std::u16string>{
                u"a.jww（バックアップできません：ファイルではありません（同じ名前のフォルダがあります））"});
  EXPECT_EQ(testing::ReadBytes(dst_ / "a.jww"), earlier_);
  ExpectNothingLost();
}

TEST_F(RunFaults, DestinationThatCannotBeWritten) {
#ifdef _WIN32
  GTEST_SKIP() << "chattr is Linux's";
#endif
  // Root ignores permissions; an immutable folder refuses even root, where the
  // file system and the machine allow setting it.
  const std::string folder = dst_.string();
  if (std::system(("chattr +i '" + folder + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "cannot make a folder immutable here";
  }
  RecordingUi ui;
  RunReport report = Run(ui);
  std::system(("chattr -i '" + folder + "'").c_str());
  // One refusal naming the folder, before any file: not a failure line per file.
  EXPECT_TRUE(report.refused);
  EXPECT_EQ(report.converted, 0);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].rfind(u"保存先フォルダに書き込めません", 0), 0u);
  EXPECT_NE(ui.messages[0].find(u"フォルダ：" + FromFsPath(dst_)), std::u16string::npos);
  EXPECT_EQ(testing::ReadBytes(dst_ / "a.jww"), earlier_);
  ExpectNothingLost();
}

// An earlier destination file another program holds open (Jw_cad, a viewer) is named as
// in use, with what to do: it is no matter of access rights.
TEST_F(RunFaults, DestinationHeldByAnotherProgram) {
#ifndef _WIN32
  GTEST_SKIP() << "files are held open so on Windows only";
#else
  // Shared for reading, the earlier file is backed up and the new one cannot take its name.
  struct Case {
    const char* name;
    DWORD share;
    const char16_t* category;
  } cases[] = {
      {"shared with no one", 0, u"バックアップできません"},
      {"shared for reading", FILE_SHARE_READ, u"書き込みできません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dst_ / "a.BAK");
    fs::remove(dst_ / "b.jww");
    fs::remove(dst_ / "c.jww");
    HANDLE held = CreateFileW((dst_ / "a.jww").wstring().c_str(), GENERIC_READ | GENERIC_WRITE, c.share, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    RecordingUi ui;
    RunReport report = Run(ui);
    CloseHandle(held);
    EXPECT_EQ(report.converted, 2);
    ASSERT_EQ(report.files.size(), 3u);
    EXPECT_EQ(report.files[0].cause.failure.io.kind, IoErrorKind::InUse);
    EXPECT_EQ(testing::FailureLines(report),
              std::vector<std::u16string>{u"a.jww（" + std::u16string(c.category) +
                                          u"：ファイルが他のプログラムで使われています。"
                                          u"そのプログラムで閉じてから、もう一度変換して下さい）"});
    EXPECT_EQ(testing::ReadBytes(dst_ / "a.jww"), earlier_);
    ExpectNothingLost();
  }
#endif
}

TEST_F(RunFaults, DestinationThatIsAFile) {
  fs::remove_all(dst_);
  testing::WriteBytes(dst_, B("a file where the folder should be"));
  RecordingUi ui;
  RunReport report = Run(ui);
  EXPECT_TRUE(report.refused);
  EXPECT_EQ(ui.messages,
            std::vector<std::u16string>{u"保存先フォルダが存在しません。\r\nフォルダ：" + FromFsPath(dst_)});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(testing::ReadBytes(src_ / kNames[i]), sources_[i]);
}

}  // namespace
}  // namespace stratomat
