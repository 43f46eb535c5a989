#include "ui/window_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/listing.h"
#include "support/test_support.h"
#include "ui/window_texts.h"
#include "util/fault_switch.h"
#include "util/paths.h"
#include "util/run_leftovers.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;

struct Heard : WindowNotices {
  void Message(const std::u16string& text) override { said += u"message:" + text + u"\n"; }
  void Error(const std::u16string& text) override { said += u"error:" + text + u"\n"; }
  void Status(const std::u16string& text) override { said += u"status:" + text + u"\n"; }
  std::u16string said;
};

TEST(WindowSessionTest, ADoubleClickOpensTheFirstSelectedFileOrSaysWhyNot) {
  testing::TempDir dir;
  const std::u16string folder = FromFsPath(dir.path());
  const std::u16string missing = FromFsPath(dir.path() / "gone");
  const std::u16string none = texts::kNoFileSelected;
  struct Case {
    std::u16string folder;
    std::vector<std::u16string> names;
    std::u16string said;
    std::u16string opens;  // empty: nothing opened
  };
  const Case cases[] = {
      {u" ",
       {u"a.jww"},
       std::u16string(u"error:") + texts::kNoSourceFolder + u"\nstatus:" + texts::kNoSourceFolder + u"\n",
       u""},
      {missing,
       {u"a.jww"},
       std::u16string(u"message:") + texts::kSourceFolderMissing + u"\nstatus:" + texts::kSourceFolderMissing + u"\n",
       u""},
      {folder, {}, u"message:" + none + u"\nstatus:" + none + u"\n", u""},
      {folder, {u""}, u"status:" + none + u"\n", u""},
      {folder,
       {u"b.jww", u"a.jww"},
       u"status:" + OpenedStatusText(JoinPath(folder, u"b.jww")) + u"\n",
       JoinPath(folder, u"b.jww")},
  };
  for (const Case& c : cases) {
    Heard heard;
    std::vector<std::u16string> opened;
    OpenFirstSelected(heard, c.folder, c.names, [&](const std::u16string& path) {
      opened.push_back(path);
      return true;
    });
    EXPECT_EQ(heard.said, c.said) << testing::Utf8(c.folder);
    EXPECT_EQ(opened, c.opens.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{c.opens});
  }
}

// Bound images once waited in the work folder: at start, what a killed window left there
// goes, and the folder with it; another window's stays, and so does the folder then.
TEST(WindowSessionTest, AtStartTheWorkFolderLosesWhatEndedWindowsLeft) {
  testing::TempDir dir;
  const fs::path work = dir.path() / "TEMP";
  const fs::path ended = work / "stratomat-99999999-w1";
  fs::create_directories(ended);
  testing::WriteBytes(ended / "left.png", testing::B("x"));
  ClearImageWorkFolder(FromFsPath(work) + kPathSeparator);
  EXPECT_FALSE(fs::exists(work));

  fs::create_directories(ended);
  const fs::path running = work / (testing::Utf8(WorkFolderPrefix()) + "w1");
  fs::create_directories(running);
  testing::WriteBytes(running / "keep.png", testing::B("x"));
  ClearImageWorkFolder(FromFsPath(work) + kPathSeparator);
  EXPECT_FALSE(fs::exists(ended));
  EXPECT_TRUE(fs::exists(running / "keep.png"));
  ClearImageWorkFolder(u"");  // none chosen: nothing to do
}

TEST(WindowSessionTest, EachWorkerGetsConvertersOfItsOwn) {
  int made = 0;
  const WindowConverters converters([&] {
    ++made;
    return ConverterSet{};
  });
  converters.Make();
  const RunWorkers workers = converters.Workers(2);
  EXPECT_EQ(workers.count, 2);
  workers.converters(0);
  workers.converters(1);
  EXPECT_EQ(made, 3);
  EXPECT_NE(WindowConverters(nullptr).Make().Find(u".jww"), nullptr);
}

TEST(WindowSessionTest, AReadOnlySettingsFileIsSaidAtStartAndNeverWritten) {
  testing::TempDir dir;
  AppFiles files{FromFsPath(dir.path() / "stratomat.dat"), FromFsPath(dir.path() / "TEMP") + kPathSeparator, true};
  Settings settings;
  settings.sourceFolder = u"C:\\図面";
  EXPECT_TRUE(SaveWindowSettings(files, settings, WindowOptions{}));
  EXPECT_FALSE(fs::exists(dir.path() / "stratomat.dat"));
  WindowOptions options;
  Settings readOnly;
  EXPECT_EQ(LoadWindowSettings(files, readOnly, options), SettingsReadOnlyText(files.settingsFile));

  AppFiles writable{files.settingsFile, files.imageWorkFolder, false};
  EXPECT_TRUE(SaveWindowSettings(writable, settings, WindowOptions{true}));
  Settings loaded;
  EXPECT_EQ(LoadWindowSettings(writable, loaded, options), u"");
  EXPECT_EQ(loaded.sourceFolder, u"C:\\図面");
  EXPECT_TRUE(options.carryLayerSettings);
}

// A settings file that is there but cannot be read now (held by a sync client or a virus
// scanner, a network drive failing, a folder in its place) must not turn into defaults
// that closing or OK writes over it: the run leaves every file beside it as it was, and
// the warning says why and what to do.
TEST(WindowSessionTest, ASettingsFileThatCannotBeReadIsLeftAsItWasForTheRun) {
  struct Case {
    const char* name;
    IoError fault;  // injected into the settings file's reading; None: a folder stands there
    std::u16string cause;
  };
  const Case cases[] = {
      {"held", {IoErrorKind::NoAccess, "Permission denied"}, u"アクセス権がないか"},
      {"failing", {IoErrorKind::Other, "Input/output error"}, u"入出力エラーです"},
      {"folder", {}, u"同じ名前のフォルダがあります"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    AppFiles files{FromFsPath(dir.path() / "stratomat.dat"), FromFsPath(dir.path() / "TEMP") + kPathSeparator, false};
    Settings stored;
    stored.sourceFolder = u"C:\\図面";
    stored.rules.allRule = {2, 5};
    WindowOptions storedOptions;
    storedOptions.byNames = true;
    if (c.fault.kind == IoErrorKind::None) {
      fs::create_directories(dir.path() / "stratomat.dat");
      ASSERT_TRUE(SaveWindowOptions(OptionsFileBeside(files.settingsFile), storedOptions));
    } else {
      ASSERT_TRUE(SaveWindowSettings(files, stored, storedOptions));
    }
    const auto bytesBeside = [&] {
      std::vector<Bytes> all;
      for (const char* name : {"stratomat.dat", "stratomat.ini", "stratomat_names.csv"}) {
        all.push_back(fs::is_regular_file(dir.path() / name) ? testing::ReadBytes(dir.path() / name) : Bytes{});
      }
      return all;
    };
    const std::vector<Bytes> before = bytesBeside();

    Settings settings;
    WindowOptions options;
    NameRuleChoice names;
    std::string savedCsv;
    if (c.fault.kind != IoErrorKind::None) platform::FailNthCall(platform::FaultKind::Open, 1, c.fault);
    const std::u16string warning = StartWindowSession(files, settings, options, names, savedCsv);
    platform::FailNthCall(platform::FaultKind::Open, 0);

    const IoErrorKind kind = c.fault.kind == IoErrorKind::None ? IoErrorKind::NotAFile : c.fault.kind;
    EXPECT_EQ(warning, SettingsUnreadableText(files.settingsFile, {kind, ""}));
    EXPECT_NE(warning.find(c.cause), std::u16string::npos) << testing::Utf8(warning);
    EXPECT_TRUE(files.settingsReadOnly);
    EXPECT_EQ(settings.rules, ConversionRules{}) << "the defaults stand for the run";

    // What OK and closing save, with everything changed, writes nothing.
    settings.rules.allRule = {7, 7};
    options.carryLayerSettings = true;
    names.table.defaultTarget = LayerTarget{1, 1};
    EXPECT_TRUE(SaveWindowSettings(files, settings, options));
    EXPECT_EQ(SaveNameTable(files, names.table, savedCsv), u"");
    EXPECT_EQ(bytesBeside(), before);
  }
}

// A damaged settings file resets the rules to "no change", and the warning says so: the
// fifth choice, kept beside the file, would still move every file by its names. It is
// no longer chosen; its table stays, in the window and in its file.
TEST(WindowSessionTest, ADamagedSettingsFileTakesTheFifthChoiceWithItsRulesAndKeepsTheTable) {
  for (const bool byNames : {true, false}) {
    SCOPED_TRACE(byNames);
    testing::TempDir dir;
    AppFiles files{FromFsPath(dir.path() / "stratomat.dat"), FromFsPath(dir.path() / "TEMP") + kPathSeparator, false};
    testing::WriteBytes(dir.path() / "stratomat.dat", testing::B("12\r\n"));
    WindowOptions stored;
    stored.byNames = byNames;
    ASSERT_TRUE(SaveWindowOptions(OptionsFileBeside(files.settingsFile), stored));
    NameRuleTable table;
    table.layers.push_back({u"", u"*", {2, 3}, u"", 1});
    const std::u16string tablePath = NameTableFileBeside(files.settingsFile);
    ASSERT_TRUE(WriteNameTableFile(tablePath, table));
    const Bytes tableBytes = testing::ReadBytes(dir.path() / "stratomat_names.csv");

    Settings settings;
    WindowOptions options;
    NameRuleChoice names;
    std::string savedCsv;
    const std::u16string warning = StartWindowSession(files, settings, options, names, savedCsv);
    EXPECT_NE(warning.find(u"変換設定を初期状態（変更なし）にしました"), std::u16string::npos);
    EXPECT_EQ(warning.find(ByNamesSetAsideText(tablePath)) != std::u16string::npos, byNames) << testing::Utf8(warning);
    EXPECT_FALSE(names.chosen) << "nothing moves, as the warning says";
    EXPECT_EQ(names.table.layers.size(), 1u) << "the table is there to choose again";
    EXPECT_FALSE(files.settingsReadOnly);

    EXPECT_EQ(SaveNameTable(files, names.table, savedCsv), u"");
    EXPECT_EQ(testing::ReadBytes(dir.path() / "stratomat_names.csv"), tableBytes);
  }
}

// A damaged file that could not be moved aside stays, as the warning says: the defaults
// the window starts with are not written over it.
TEST(WindowSessionTest, ADamagedSettingsFileThatCannotBeMovedAsideIsNotWrittenOver) {
  testing::TempDir dir;
  AppFiles files{FromFsPath(dir.path() / "stratomat.dat"), FromFsPath(dir.path() / "TEMP") + kPathSeparator, false};
  testing::WriteBytes(dir.path() / "stratomat.dat", testing::B("12\r\n"));
  Settings settings;
  WindowOptions options;
  NameRuleChoice names;
  std::string savedCsv;
  platform::FailNthCall(platform::FaultKind::Rename, 1);
  const std::u16string warning = StartWindowSession(files, settings, options, names, savedCsv);
  platform::FailNthCall(platform::FaultKind::Rename, 0);
  EXPECT_NE(warning.find(u"そのまま残しています"), std::u16string::npos) << testing::Utf8(warning);
  EXPECT_NE(warning.find(texts::kDamagedSettingsNotWritten), std::u16string::npos) << testing::Utf8(warning);
  EXPECT_TRUE(files.settingsReadOnly);
  EXPECT_TRUE(SaveWindowSettings(files, settings, options));
  EXPECT_EQ(testing::ReadBytes(dir.path() / "stratomat.dat"), testing::B("12\r\n"));
}

}  // namespace
}  // namespace stratomat
