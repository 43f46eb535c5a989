#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "app/conversion_run.h"
#include "app/fake_run.h"
#include "support/test_support.h"
#include "util/file_io.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::B;
using testing::RecordingUi;
using testing::TempDir;

// Converts by prefixing the source bytes, so tests can see which file went where.
// The first byte of the source chooses what happens: 'R' fails the read, 'W' the write.
class FakeConverter : public FileConverter {
 public:
  explicit FakeConverter(std::string tag) : tag_(std::move(tag)) {}
  bool Check(const std::u16string& src) override {
    Bytes bytes;
    return ReadWholeFile(src, bytes) && !bytes.empty() && bytes[0] != 'X';
  }
  ConvertOutcome Convert(const std::u16string& src, const std::u16string& dst, const ConversionRules&,
                         std::string* reason) override {
    Bytes bytes;
    ReadWholeFile(src, bytes);
    if (bytes[0] == 'R') {
      *reason = "File I/O Error";
      return ConvertOutcome::ReadFailed;
    }
    Bytes out = B(tag_);
    out.insert(out.end(), bytes.begin(), bytes.end());
    testing::WriteBytes(ToFsPath(dst), out);
    return bytes[0] == 'W' ? ConvertOutcome::WriteFailed : ConvertOutcome::Written;
  }

 private:
  std::string tag_;
};

ConverterSet FakeConverters() {
  ConverterSet set;
  for (const char* ext : {".jww", ".jws", ".jwc", ".jwk"}) {
    set.Add(std::u16string(ext, ext + 4), std::make_unique<FakeConverter>(std::string(ext + 1) + ":"));
  }
  return set;
}

struct Folders {
  TempDir dir;
  fs::path src = dir.path() / "src";
  fs::path dst = dir.path() / "dst";
  Folders() {
    fs::create_directory(src);
    fs::create_directory(dst);
  }
  RunRequest Request(std::vector<std::u16string> names) const {
    return RunRequest{FromFsPath(src), FromFsPath(dst), std::move(names)};
  }
};

TEST(ConversionRun, RefusesAMissingOrSameDestination) {
  Folders f;
  fs::create_directory_symlink(f.src, f.dir.path() / "link");
  const std::u16string src = FromFsPath(f.src);
  struct Case {
    const char* name;
    std::u16string source, destination, message;
  } cases[] = {
      {"empty", u"/no/such/source", u"", u"保存先フォルダを指示して下さい。"},
      {"missing", src, FromFsPath(f.dir.path() / "gone"), u"保存先フォルダが存在しません。"},
      {"same text other case", TextToUpper(src), src, u"保存先フォルダは参照フォルダと同じにしないで下さい。"},
      {"trailing separator", src, src + u"/", u"保存先フォルダは参照フォルダと同じにしないで下さい。"},
      {"dot-dot", src, src + u"/../src", u"保存先フォルダは参照フォルダと同じにしないで下さい。"},
      {"link", src, FromFsPath(f.dir.path() / "link"), u"保存先フォルダは参照フォルダと同じにしないで下さい。"},
  };
  testing::WriteBytes(f.src / "a.jww", B("data"));
  for (const Case& c : cases) {
    ConverterSet converters = FakeConverters();
    RecordingUi ui;
    RunReport report = RunConversion({c.source, c.destination, {u"a.jww"}}, converters, ConversionRules{}, ui);
    EXPECT_TRUE(report.refused) << c.name;
    EXPECT_EQ(ui.messages, std::vector<std::u16string>{c.message}) << c.name;
    EXPECT_EQ(ui.focus_moves, 1) << c.name;
    EXPECT_TRUE(ui.statuses.empty()) << c.name;
  }
  EXPECT_EQ(testing::ReadBytes(f.src / "a.jww"), B("data"));
}

TEST(ConversionRun, ConvertsSelectedFilesAndNamesThoseItCouldNot) {
  Folders f;
  std::map<std::string, std::string> sources = {
      {"a.jww", "good"}, {"Plan.bak", "old"}, {"c.jws", "X not a figure"}, {"d.jwc", "R broken"},
      {"e.jwk", "W disk full"}, {"f.JWK", "good too"},
  };
  for (const auto& [name, content] : sources) testing::WriteBytes(f.src / name, B(content));
  ConverterSet converters = FakeConverters();
  RecordingUi ui;
  RunReport report = RunConversion(
      f.Request({u"a.jww", u"Plan.bak", u"c.jws", u"d.jwc", u"e.jwk", u"f.JWK", u"missing.jww"}), converters,
      ConversionRules{}, ui);

  EXPECT_FALSE(report.refused);
  EXPECT_EQ(report.converted, 2);
  EXPECT_EQ(testing::ReadBytes(f.dst / "a.jww"), B("jww:good"));
  EXPECT_EQ(testing::ReadBytes(f.dst / "f.JWK"), B("jwk:good too"));
  for (const char* absent : {"Plan.bak", "c.jws", "d.jwc", "e.jwk", "missing.jww"}) {
    EXPECT_FALSE(fs::exists(f.dst / absent)) << absent;
  }
  for (const auto& [name, content] : sources) EXPECT_EQ(testing::ReadBytes(f.src / name), B(content));

  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0],
            u"このファイル拡張子（種類）の変換には対応していません。\r\nファイル名：Plan.bak\r\n　　拡張子：.bak");
  EXPECT_EQ(ui.messages[1],
            u"変換できなかったファイルがあります。"
            u"\r\nファイル名：c.jws（読み込みできません）"
            u"\r\nファイル名：d.jwc（読み込みできません）"
            u"\r\nファイル名：e.jwk（書き込みできません）"
            u"\r\nファイル名：missing.jww（読み込みできません）");
  // The causes again per file, for callers that show their own summary.
  std::map<std::u16string, std::u16string> causes;
  for (const FileResult& r : report.files) causes[r.name] = r.cause;
  EXPECT_EQ(causes, (std::map<std::u16string, std::u16string>{
                        {u"a.jww", u""},
                        {u"Plan.bak", u"このファイル拡張子（種類）の変換には対応していません。"},
                        {u"c.jws", u"読み込みできません"},
                        {u"d.jwc", u"読み込みできません"},
                        {u"e.jwk", u"書き込みできません"},
                        {u"f.JWK", u""},
                        {u"missing.jww", u"読み込みできません"},
                    }));
  EXPECT_EQ(ui.statuses.front(), u"ファイル「" + FromFsPath(f.src / "a.jww") + u"」→「" + FromFsPath(f.dst / "a.jww") +
                                     u"」変換中です。");
  EXPECT_EQ(ui.statuses.back(), u"2個のファイルを変換しました。");
  EXPECT_EQ(ui.focus_moves, 0);
}

TEST(ConversionRun, NoSelectionCountsZero) {
  Folders f;
  ConverterSet converters = FakeConverters();
  RecordingUi ui;
  RunConversion(f.Request({}), converters, ConversionRules{}, ui);
  EXPECT_EQ(ui.statuses, std::vector<std::u16string>{u"0個のファイルを変換しました。"});
  EXPECT_TRUE(ui.messages.empty());
}

TEST(ConversionRun, BacksUpTheFileItReplacesWithItsTimes) {
  Folders f;
  testing::WriteBytes(f.src / "Plan.jww", B("new drawing"));
  testing::WriteBytes(f.src / "Plan.jws", B("new figure"));
  testing::WriteBytes(f.dst / "Plan.jww", B("earlier drawing"));
  testing::WriteBytes(f.dst / "Plan.jws", B("earlier figure"));
  const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  fs::last_write_time(f.dst / "Plan.jws", old_time);

  ConverterSet converters = FakeConverters();
  RecordingUi ui;
  RunReport report = RunConversion(f.Request({u"Plan.jww", u"Plan.jws"}), converters, ConversionRules{}, ui);
  EXPECT_EQ(report.converted, 2);
  // One backup name for both: the copy of whichever was converted last.
  EXPECT_EQ(testing::ReadBytes(f.dst / "Plan.BAK"), B("earlier figure"));
  EXPECT_EQ(fs::last_write_time(f.dst / "Plan.BAK"), old_time);
  EXPECT_EQ(testing::ReadBytes(f.dst / "Plan.jws"), B("jws:new figure"));
  EXPECT_EQ(std::distance(fs::directory_iterator(f.dst), fs::directory_iterator()), 3);
}

TEST(ConversionRun, AFailedBackupLeavesTheDestinationFileAlone) {
  Folders f;
  testing::WriteBytes(f.src / "Plan.jww", B("new drawing"));
  testing::WriteBytes(f.dst / "Plan.jww", B("earlier drawing"));
  fs::create_directory(f.dst / "Plan.BAK");  // a backup cannot be put there

  ConverterSet converters = FakeConverters();
  RecordingUi ui;
  RunReport report = RunConversion(f.Request({u"Plan.jww"}), converters, ConversionRules{}, ui);
  EXPECT_EQ(report.converted, 0);
  EXPECT_EQ(testing::ReadBytes(f.dst / "Plan.jww"), B("earlier drawing"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], u"変換できなかったファイルがあります。\r\nファイル名：Plan.jww（バックアップできません）");
  EXPECT_EQ(ui.statuses.back(), u"0個のファイルを変換しました。");
  EXPECT_TRUE(fs::is_directory(f.dst / "Plan.BAK"));
  EXPECT_EQ(std::distance(fs::directory_iterator(f.dst), fs::directory_iterator()), 2);
}

TEST(CopyFileWithTimes, CopiesBytesAndTimesAndKeepsAnEarlierCopyOnFailure) {
  TempDir dir;
  Bytes big(10000);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  testing::WriteBytes(dir.path() / "a", big);
  const auto when = fs::file_time_type::clock::now() - std::chrono::hours(5000);
  fs::last_write_time(dir.path() / "a", when);

  EXPECT_TRUE(CopyFileWithTimes(dir.File("a"), dir.File("b")));
  EXPECT_EQ(testing::ReadBytes(dir.path() / "b"), big);
  EXPECT_EQ(fs::last_write_time(dir.path() / "b"), when);

  EXPECT_FALSE(CopyFileWithTimes(dir.File("missing"), dir.File("b")));
  EXPECT_EQ(testing::ReadBytes(dir.path() / "b"), big);
  EXPECT_FALSE(CopyFileWithTimes(dir.File("a"), dir.File("no/such/dir/b")));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace stratomat
