/*
 * Tests RunConversion on real temporary folders, using fake converters and a RecordingUi that
 * keeps every message box text and status line. The tests expect the fake to write a file's
 * extension, a colon and then its source bytes ("good" in a.jww becomes "jww:good"), and expect
 * sources beginning "R ", "W " or "X " to fail. The cases cover refusals, previews, per-file
 * failures, backup naming and keeping, batches split over one or two workers, repeated runs,
 * read-only and very deep destinations, and the helpers ChooseBackupPath and CopyFileWithTimes.
 */
#include "app/conversion_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>

#include "app/fake_run.h"
#include "support/test_support.h"
#include "util/file_io.h"
#include "util/paths.h"
#include "util/platform.h"
#include "util/text.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::B;
using testing::FakeConverters;
using testing::RecordingUi;
using testing::TempDir;

// dir must stay declared before src and dst, because members are built in declaration order and
// both paths come from it.
struct Folders {
  TempDir dir;
  fs::path src = dir.path() / "src";
  fs::path dst = dir.path() / "dst";
  Folders() {
    fs::create_directory(src);
    fs::create_directory(dst);
  }
  // One source folder, one destination and the names to convert from the source.
  RunRequest Request(std::vector<std::u16string> names) const {
    return RunRequest{FromFsPath(src), FromFsPath(dst), std::move(names)};
  }
};

TEST(ConversionRun, RefusesAMissingOrSameDestination) {
  Folders f;
  const std::u16string src = FromFsPath(f.src);
  struct Case {
    const char* name;
    std::u16string source, destination, message;
  };
  // Every case must be refused before any status line appears. The empty case is reported for its
  // destination even though its source does not exist either. The upper-cased, trailing-separator,
  // dot-dot and link cases expect paths naming one folder to compare as equal however they are
  // spelled.
  std::vector<Case> cases = {
      {"empty", u"/no/such/source", u"", u"保存先フォルダを指示して下さい。"},
      {"missing", src, FromFsPath(f.dir.path() / "gone"),
       u"保存先フォルダが存在しません。\r\nフォルダ：" + FromFsPath(f.dir.path() / "gone")},
      {"same text other case", TextToUpper(src), src, u"保存先フォルダは参照フォルダと同じにしないで下さい。"},
      {"trailing separator", src, src + u"/", u"保存先フォルダは参照フォルダと同じにしないで下さい。"},
      {"dot-dot", src, src + u"/../src", u"保存先フォルダは参照フォルダと同じにしないで下さい。"},
  };
#ifndef _WIN32
  // Links need a privilege on Windows.
  fs::create_directory_symlink(f.src, f.dir.path() / "link");
  // Only off Windows, where creating a directory link needs no privilege.
  cases.push_back(
      {"link", src, FromFsPath(f.dir.path() / "link"), u"保存先フォルダは参照フォルダと同じにしないで下さい。"});
#endif
  testing::WriteBytes(f.src / "a.jww", B("data"));
  for (const Case& c : cases) {
    ConverterSet converters = FakeConverters();
    RecordingUi ui;
    RunReport report = RunConversion({c.source, c.destination, {u"a.jww"}}, converters, ConversionRules{}, ui);
    EXPECT_TRUE(report.refused) << c.name;
    EXPECT_EQ(ui.messages, std::vector<std::u16string>{c.message}) << c.name;
    EXPECT_TRUE(ui.statuses.empty()) << c.name;
  }
  // No refusal touched the source file.
  EXPECT_EQ(testing::ReadBytes(f.src / "a.jww"), B("data"));
}

// The window's preview: every file is read and reported, none is written or backed up,
// and no destination is needed.
TEST(ConversionRun, DryRunWritesNothing) {
  Folders f;
  testing::WriteBytes(f.src / "a.jww", B("good"));
  testing::WriteBytes(f.src / "b.jwc", B("R broken"));
  testing::WriteBytes(f.dst / "a.jww", B("earlier"));
  // Once with a destination and once with none: a preview needs no destination.
  for (const std::u16string& destination : {FromFsPath(f.dst), std::u16string()}) {
    ConverterSet converters = FakeConverters();
    RecordingUi ui;
    RunRequest request{FromFsPath(f.src), destination, {u"a.jww", u"b.jwc"}};
    request.options.dryRun = true;
    RunReport report = RunConversion(request, converters, ConversionRules{}, ui);
    EXPECT_FALSE(report.refused);
    EXPECT_EQ(report.converted, 0);
    EXPECT_EQ(report.backups, 0);
    ASSERT_EQ(report.files.size(), 2u);
    EXPECT_EQ(report.files[0].status, FileResult::WouldConvert);
    // An output path is reported only when a destination was given.
    EXPECT_EQ(report.files[0].output.empty(), destination.empty());
    EXPECT_EQ(report.files[1].status, FileResult::ReadFailed);
    EXPECT_EQ(report.files[1].cause.kind, FailureCause::Kind::Failure);
    EXPECT_TRUE(ui.messages.empty());
  }
  EXPECT_EQ(testing::ReadBytes(f.dst / "a.jww"), B("earlier"));
  // The destination still holds only its earlier file, so no staged or backup file was left.
  EXPECT_EQ(std::distance(fs::directory_iterator(f.dst), fs::directory_iterator()), 1);
}

TEST(ConversionRun, ConvertsSelectedFilesAndNamesThoseItCouldNot) {
  Folders f;
  std::map<std::string, std::string> sources = {
      {"a.jww", "good"},     {"Plan.bak", "old"},      {"c.jws", "X not a figure"},
      {"d.jwc", "R broken"}, {"e.jwk", "W disk full"}, {"f.JWK", "good too"},
  };
  for (const auto& [name, content] : sources) testing::WriteBytes(f.src / name, B(content));
  ConverterSet converters = FakeConverters();
  RecordingUi ui;
  // missing.jww names a file that was never written, so it must fail as not found.
  RunReport report =
      RunConversion(f.Request({u"a.jww", u"Plan.bak", u"c.jws", u"d.jwc", u"e.jwk", u"f.JWK", u"missing.jww"}),
                    converters, ConversionRules{}, ui);

  EXPECT_FALSE(report.refused);
  // Only a.jww and f.JWK are converted; the upper-case extension is accepted.
  EXPECT_EQ(report.converted, 2);
  EXPECT_EQ(testing::ReadBytes(f.dst / "a.jww"), B("jww:good"));
  EXPECT_EQ(testing::ReadBytes(f.dst / "f.JWK"), B("jwk:good too"));
  for (const char* absent : {"Plan.bak", "c.jws", "d.jwc", "e.jwk", "missing.jww"}) {
    EXPECT_FALSE(fs::exists(f.dst / absent)) << absent;
  }
  for (const auto& [name, content] : sources) EXPECT_EQ(testing::ReadBytes(f.src / name), B(content));

  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(report.files.size(), 7u);
  // An unsupported kind of file is listed in the report but not among the failure lines, which
  // hold four entries.
  EXPECT_EQ(report.files[1].status, FileResult::Unsupported);
  EXPECT_EQ(report.files[1].cause.kind, FailureCause::Kind::Unsupported);
  EXPECT_EQ(testing::FailureLines(report),
            (std::vector<std::u16string>{
                u"c.jws（読み込みできません：この種類のファイルではないか、対応していないバージョンです）",
                u"d.jwc（読み込みできません：ファイルの途中で切れています）",
                u"e.jwk（書き込みできません：ディスクの空きが足りません）",
                u"missing.jww（読み込みできません：ファイルが見つかりません）"}));
  // The first status names full source and destination paths; the last gives the count converted.
  EXPECT_EQ(ui.statuses.front(),
            u"ファイル「" + FromFsPath(f.src / "a.jww") + u"」→「" + FromFsPath(f.dst / "a.jww") + u"」変換中です。");
  EXPECT_EQ(ui.statuses.back(), u"2個のファイルを変換しました。");
}

TEST(ConversionRun, NoSelectionCountsZero) {
  Folders f;
  ConverterSet converters = FakeConverters();
  RecordingUi ui;
  // Even an empty selection ends with one status line that counts zero.
  RunConversion(f.Request({}), converters, ConversionRules{}, ui);
  EXPECT_EQ(ui.statuses, std::vector<std::u16string>{u"0個のファイルを変換しました。"});
  EXPECT_TRUE(ui.messages.empty());
}

// Three files of one name into a folder that holds all three: every earlier file
// survives the run as a backup of its own, with its times.
TEST(ConversionRun, BackupsOfOneRunNeverOverwriteEachOther) {
  Folders f;
  const std::vector<std::string> names = {"Plan.jww", "Plan.jws", "Plan.jwk"};
  for (const std::string& name : names) {
    testing::WriteBytes(f.src / name, B("new " + name));
    testing::WriteBytes(f.dst / name, B("earlier " + name));
  }
  // A Plan.BAK left by an earlier run. Plan.BAK is Plan.jww's backup name, so the run replaces it,
  // and the six files expected at the end show that no numbered name was made.
  testing::WriteBytes(f.dst / "Plan.BAK", B("a backup from an earlier run"));
  // Whole seconds, which every file system keeps (NTFS counts 100 ns, not 1 ns).
  const auto old_time =
      std::chrono::floor<std::chrono::seconds>(fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  fs::last_write_time(f.dst / "Plan.jws", old_time);

  ConverterSet converters = FakeConverters();
  RecordingUi ui;
  RunReport report =
      RunConversion(f.Request({u"Plan.jww", u"Plan.jws", u"Plan.jwk"}), converters, ConversionRules{}, ui);
  EXPECT_EQ(report.converted, 3);
  // Plan.jww drops its extension for Plan.BAK, while the other two keep theirs, so no two backups
  // share a name.
  EXPECT_EQ(report.backups, 3);
  EXPECT_EQ(testing::ReadBytes(f.dst / "Plan.BAK"), B("earlier Plan.jww"));
  EXPECT_EQ(testing::ReadBytes(f.dst / "Plan.jws.BAK"), B("earlier Plan.jws"));
  EXPECT_EQ(fs::last_write_time(f.dst / "Plan.jws.BAK"), old_time);
  EXPECT_EQ(testing::ReadBytes(f.dst / "Plan.jwk.BAK"), B("earlier Plan.jwk"));
  EXPECT_EQ(report.files[1].backup, FromFsPath(f.dst / "Plan.jws.BAK"));
  EXPECT_EQ(testing::ReadBytes(f.dst / "Plan.jws"), B("jws:new Plan.jws"));
  EXPECT_EQ(std::distance(fs::directory_iterator(f.dst), fs::directory_iterator()), 6);
}

// Two source folders of one run that hold a drawing of one name: the second finds the
// first one's output in place and keeps it as its backup, as a run naming files one by
// one would, although outputs are named in batches.
TEST(ConversionRun, ANameWrittenTwiceInOneRunKeepsTheFirstOutputAsBackup) {
  // With one worker and with two. The factory gives each worker converters of its own and ignores
  // its index.
  for (const int workers : {1, 2}) {
    SCOPED_TRACE(workers);
    Folders f;
    const fs::path other = f.dir.path() / "other";
    fs::create_directory(other);
    testing::WriteBytes(f.src / "a.jww", B("first"));
    testing::WriteBytes(other / "a.jww", B("second"));
    ConverterSet converters = FakeConverters();
    RecordingUi ui;
    const RunRequest second{FromFsPath(other), FromFsPath(f.dst), {u"a.jww"}};
    // Two requests into one destination. The second source's output ends up in place, the first's
    // becomes a.BAK, and that counts as one backup.
    const RunReport report = RunConversion({f.Request({u"a.jww"}), second}, converters, ConversionRules{}, ui,
                                           {workers, [](int) { return FakeConverters(); }});
    EXPECT_EQ(report.converted, 2);
    EXPECT_EQ(report.backups, 1);
    EXPECT_EQ(testing::ReadBytes(f.dst / "a.jww"), B("jww:second"));
    EXPECT_EQ(testing::ReadBytes(f.dst / "a.BAK"), B("jww:first"));
  }
}

// More files than one batch names at once, some over earlier files: each batch flushed
// and named in turn, nothing of one lost at the border of the next.
TEST(ConversionRun, ARunOfSeveralBatchesConvertsAndBacksUpEveryFile) {
  for (const int workers : {1, 2}) {
    SCOPED_TRACE(workers);
    Folders f;
    std::vector<std::u16string> names;
    // 450 names are more than one batch takes. i % 3 == 0 marks 150 of them (0, 3, … 447) to find
    // an earlier file in place.
    for (int i = 0; i < 450; ++i) {
      const std::string name = "p" + std::to_string(i) + ".jww";
      testing::WriteBytes(f.src / name, B("new " + name));
      if (i % 3 == 0) testing::WriteBytes(f.dst / name, B("earlier " + name));
      names.push_back(FromFsPath(name));
    }
    ConverterSet converters = FakeConverters();
    RecordingUi ui;
    const RunReport report = RunConversion({f.Request(names)}, converters, ConversionRules{}, ui,
                                           {workers, [](int) { return FakeConverters(); }});
    EXPECT_EQ(report.converted, 450);
    EXPECT_EQ(report.backups, 150);
    ASSERT_EQ(report.files.size(), 450u);
    for (int i = 0; i < 450; ++i) {
      const std::string name = "p" + std::to_string(i) + ".jww";
      ASSERT_EQ(report.files[static_cast<std::size_t>(i)].name, names[static_cast<std::size_t>(i)]);
      ASSERT_EQ(testing::ReadBytes(f.dst / name), B("jww:new " + name)) << name;
      // A .jww file's backup drops its extension, so p3.jww is backed up as p3.BAK.
      const fs::path backup = f.dst / ("p" + std::to_string(i) + ".BAK");
      if (i % 3 == 0) {
        ASSERT_EQ(testing::ReadBytes(backup), B("earlier " + name)) << name;
      } else {
        ASSERT_FALSE(fs::exists(backup)) << name;
      }
    }
    // 450 outputs and 150 backups make 600, so no staged file may remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dst), fs::directory_iterator()), 600) << "no staged file left";
  }
}

// A batch run again, after a kill or by habit: the files already converted stay as they
// are, and the backups of the user's own earlier files survive.
TEST(ConversionRun, ARunAgainChangesNothingAndKeepsEveryEarlierBackup) {
  for (const int workers : {1, 2}) {
    SCOPED_TRACE(workers);
    Folders f;
    testing::WriteBytes(f.src / "a.jww", B("one"));
    testing::WriteBytes(f.src / "b.jww", B("two"));
    testing::WriteBytes(f.dst / "a.jww", B("the user's earlier a"));
    ConverterSet converters = FakeConverters();
    const RunWorkers run_workers{workers, [](int) { return FakeConverters(); }};
    // Each run gets a fresh RecordingUi but the same converters and workers.
    const auto run = [&] {
      RecordingUi ui;
      return RunConversion({f.Request({u"a.jww", u"b.jww"})}, converters, ConversionRules{}, ui, run_workers);
    };
    RunReport first = run();
    EXPECT_EQ(first.converted, 2);
    EXPECT_EQ(first.backups, 1);

    // Nothing changed in the sources, so nothing is rewritten and a.BAK still holds the user's own
    // file rather than the first run's output.
    RunReport again = run();
    EXPECT_EQ(again.converted, 0);
    EXPECT_EQ(again.unchanged, 2);
    EXPECT_EQ(again.backups, 0);
    ASSERT_EQ(again.files.size(), 2u);
    EXPECT_EQ(again.files[0].status, FileResult::Unchanged);
    EXPECT_STREQ(StatusName(again.files[0].status), "unchanged");
    EXPECT_TRUE(again.files[0].backup.empty());
    EXPECT_EQ(testing::ReadBytes(f.dst / "a.BAK"), B("the user's earlier a"));
    EXPECT_EQ(std::distance(fs::directory_iterator(f.dst), fs::directory_iterator()), 3) << "a, b and a's backup";

    // Only b changed: it is converted again, and its previous output becomes b.BAK.
    testing::WriteBytes(f.src / "b.jww", B("two, edited"));
    RunReport changed = run();
    EXPECT_EQ(changed.converted, 1);
    EXPECT_EQ(changed.unchanged, 1);
    EXPECT_EQ(testing::ReadBytes(f.dst / "b.BAK"), B("jww:two"));
    EXPECT_EQ(testing::ReadBytes(f.dst / "b.jww"), B("jww:two, edited"));
  }
}

TEST(ConversionRun, AReadOnlyDestinationFileIsNotReplaced) {
  Folders f;
  testing::WriteBytes(f.src / "a.jww", B("new a"));
  testing::WriteBytes(f.src / "b.jww", B("new b"));
  testing::WriteBytes(f.dst / "a.jww", B("protected"));
  // Read-only for everyone, so neither the preview nor the run may replace it.
  fs::permissions(f.dst / "a.jww", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (const bool dry : {true, false}) {
    SCOPED_TRACE(dry ? "preview" : "run");
    ConverterSet converters = FakeConverters();
    RecordingUi ui;
    RunRequest request = f.Request({u"a.jww", u"b.jww"});
    request.options.dryRun = dry;
    RunReport report = RunConversion(request, converters, ConversionRules{}, ui);
    ASSERT_EQ(report.files.size(), 2u);
    EXPECT_EQ(report.files[0].status, FileResult::WriteFailed);
    EXPECT_EQ(report.files[0].cause.kind, FailureCause::Kind::DestinationReadOnly);
    // One refused file does not stop the others.
    EXPECT_EQ(report.files[1].status, dry ? FileResult::WouldConvert : FileResult::Converted);
  }
  EXPECT_EQ(testing::ReadBytes(f.dst / "a.jww"), B("protected"));
  // No backup is made for a file that is not replaced.
  EXPECT_FALSE(fs::exists(f.dst / "a.BAK"));
  fs::permissions(f.dst / "a.jww", fs::perms::owner_all);
}

// Windows once took no path past 260 characters; staging beside a destination near that
// adds some 30 more, and the backup of an earlier file as many.
TEST(ConversionRun, ConvertsIntoADestinationNearTheOldPathLimit) {
  Folders f;
  testing::WriteBytes(f.src / "a.jww", B("new a"));
  testing::WriteBytes(f.src / "b.jww", B("new b"));
  std::u16string deep = FromFsPath(f.dst);
  while (deep.size() < 200) deep = JoinPath(deep, u"a-folder-of-the-project");
  // The -1 leaves room for the separator JoinPath adds. For example, at 210 characters this adds
  // 39 x's plus one separator, making 250.
  deep = JoinPath(deep, std::u16string(250 - deep.size() - 1, u'x'));
  ASSERT_EQ(deep.size(), 250u);
  ASSERT_TRUE(platform::MakeFolders(deep));
  // An earlier b.jww, so the run must also make a backup this deep.
  ASSERT_TRUE(ReplaceFileDurably(JoinPath(deep, u"b.jww"), [](ByteWriter& out) { out.PutBytes(B("earlier b")); }));
  ConverterSet converters = FakeConverters();
  RecordingUi ui;
  RunReport report = RunConversion({FromFsPath(f.src), deep, {u"a.jww", u"b.jww"}}, converters, ConversionRules{}, ui);
  // Any failure line fails the test and is printed as UTF-8.
  for (const std::u16string& line : testing::FailureLines(report)) ADD_FAILURE() << testing::Utf8(line);
  EXPECT_EQ(report.converted, 2);
  EXPECT_EQ(report.backups, 1);
  const struct {
    const char16_t* name;
    const char* bytes;
  } files[] = {{u"a.jww", "jww:new a"}, {u"b.jww", "jww:new b"}, {u"b.BAK", "earlier b"}};
  for (const auto& file : files) {
    Bytes read;
    EXPECT_TRUE(ReadWholeFile(JoinPath(deep, file.name), read)) << testing::Utf8(file.name);
    EXPECT_EQ(read, B(file.bytes)) << testing::Utf8(file.name);
  }
  // Removes the deep tree from its first folder down.
  EXPECT_TRUE(platform::RemoveFolderTree(JoinPath(FromFsPath(f.dst), u"a-folder-of-the-project")));
}

// Each file of a folder has a backup name of its own, whatever else the folder holds:
// Plan.jwc's backup is never Plan.jww's, in this run or a later one.
TEST(ConversionRun, BackupNames) {
  // Only a .jww name drops its extension, and earlier dots stay in the name; any other name keeps
  // its whole name before .BAK. Taken names are given in upper case, so the match ignores case.
  // plan.JWW, finding PLAN.BAK taken, falls back to plan.JWW.BAK. Only when that is taken too is
  // (2) put before .BAK.
  struct Case {
    std::u16string dst;
    std::set<std::u16string> taken;
    std::u16string backup;
  } cases[] = {
      {u"/d/Plan.jww", {}, u"/d/Plan.BAK"},
      {u"/d/2024.05.01.jww", {}, u"/d/2024.05.01.BAK"},
      {u"/d/Plan.jws", {}, u"/d/Plan.jws.BAK"},
      {u"/d/Plan.jwc", {}, u"/d/Plan.jwc.BAK"},
      {u"/d/Plan.JWK", {}, u"/d/Plan.JWK.BAK"},
      {u"/d/Plan.jws.jww", {}, u"/d/Plan.jws.jww.BAK"},
      {u"/d/Plan_photo.jpg", {}, u"/d/Plan_photo.jpg.BAK"},
      {u"/d/Plan.jws", {u"/D/PLAN.JWS.BAK"}, u"/d/Plan.jws(2).BAK"},
      {u"/d/plan.JWW", {u"/D/PLAN.BAK"}, u"/d/plan.JWW.BAK"},
      {u"/d/plan.jww", {u"/D/PLAN.BAK", u"/D/PLAN.JWW.BAK"}, u"/d/plan.jww(2).BAK"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseBackupPath(c.dst, c.taken), c.backup) << testing::Utf8(c.dst);
}

// A refused run writes nothing: every source folder is checked before the first file.
TEST(ConversionRun, ARefusalComesBeforeAnyWrite) {
  Folders f;
  testing::WriteBytes(f.src / "x.jww", B("new"));
  fs::create_directory(f.dst / "y");
  ConverterSet converters = FakeConverters();
  RecordingUi ui;
  // The second request's source is its destination, so it is refused, and x.jww from the first
  // request must not be written either.
  std::vector<RunRequest> batch = {f.Request({u"x.jww"}), RunRequest{FromFsPath(f.dst), FromFsPath(f.dst), {u"y.jww"}}};
  RunReport report = RunConversion(batch, converters, ConversionRules{}, ui);
  EXPECT_TRUE(report.refused);
  EXPECT_FALSE(fs::exists(f.dst / "x.jww"));
  EXPECT_EQ(ui.messages, std::vector<std::u16string>{u"保存先フォルダは参照フォルダと同じにしないで下さい。"});
}

TEST(ConversionRun, AFailedBackupLeavesTheDestinationFileAlone) {
  Folders f;
  testing::WriteBytes(f.src / "Plan.jww", B("new drawing"));
  testing::WriteBytes(f.dst / "Plan.jww", B("earlier drawing"));
  fs::create_directory(f.dst / "Plan.BAK");  // a backup cannot be put there

  ConverterSet converters = FakeConverters();
  RecordingUi ui;
  RunReport report = RunConversion(f.Request({u"Plan.jww"}), converters, ConversionRules{}, ui);
  // The failed backup stops the conversion but puts up no message box; it appears only as a
  // failure line.
  EXPECT_EQ(report.converted, 0);
  EXPECT_EQ(testing::ReadBytes(f.dst / "Plan.jww"), B("earlier drawing"));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(testing::FailureLines(report),
            std::vector<std::u16string>{
                u"Plan.jww（バックアップできません：ファイルではありません（同じ名前のフォルダがあります））"});
  EXPECT_EQ(ui.statuses.back(), u"0個のファイルを変換しました。");
  EXPECT_TRUE(fs::is_directory(f.dst / "Plan.BAK"));
  // Only Plan.jww and the Plan.BAK folder remain, so nothing staged was left.
  EXPECT_EQ(std::distance(fs::directory_iterator(f.dst), fs::directory_iterator()), 2);
}

TEST(CopyFileWithTimes, CopiesBytesAndTimesAndKeepsAnEarlierCopyOnFailure) {
  TempDir dir;
  Bytes big(10000);
  // A byte pattern that changes along the file, so a misplaced or missing chunk would show.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  testing::WriteBytes(dir.path() / "a", big);
  // Whole seconds, which every file system keeps (NTFS counts 100 ns, not 1 ns).
  const auto when =
      std::chrono::floor<std::chrono::seconds>(fs::file_time_type::clock::now() - std::chrono::hours(5000));
  fs::last_write_time(dir.path() / "a", when);

  EXPECT_TRUE(CopyFileWithTimes(dir.File("a"), dir.File("b")));
  EXPECT_EQ(testing::ReadBytes(dir.path() / "b"), big);
  EXPECT_EQ(fs::last_write_time(dir.path() / "b"), when);

  // A copy from a missing source fails and leaves the earlier b as it was.
  EXPECT_FALSE(CopyFileWithTimes(dir.File("missing"), dir.File("b")));
  EXPECT_EQ(testing::ReadBytes(dir.path() / "b"), big);
  // A copy into a missing folder fails.
  EXPECT_FALSE(CopyFileWithTimes(dir.File("a"), dir.File("no/such/dir/b")));
  // Only a and b are left, so the failed copies left no partial file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace stratomat
