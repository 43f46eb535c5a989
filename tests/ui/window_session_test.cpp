#include "ui/window_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/listing.h"
#include "support/test_support.h"
#include "ui/window_texts.h"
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

TEST(WindowSessionTest, WorkFoldersAreMadeForEachWorkerAndGoAtClosingOnlyWhenEmpty) {
  testing::TempDir dir;
  const std::u16string work = FromFsPath(dir.path() / "TEMP") + kPathSeparator;
  // What a killed window left: its folders go at the next start, another's stay.
  const fs::path ended = dir.path() / "TEMP" / "stratomat-99999999-w1";
  fs::create_directories(ended);
  fs::create_directories(dir.path() / "TEMP" / "mine");
  testing::WriteBytes(ended / "left.png", testing::B("x"));
  testing::WriteBytes(dir.path() / "TEMP" / "mine" / "keep.png", testing::B("x"));
  std::vector<std::u16string> madeFor;
  WorkFolders folders(work, [&](const std::u16string& folder) {
    madeFor.push_back(folder);
    return ConverterSet{};
  });
  EXPECT_FALSE(fs::exists(ended));
  EXPECT_TRUE(fs::exists(dir.path() / "TEMP" / "mine" / "keep.png"));

  folders.MakeConverters();
  const RunWorkers workers = folders.Workers(2);
  EXPECT_EQ(workers.count, 2);
  workers.converters(0);
  workers.converters(1);
  ASSERT_EQ(madeFor.size(), 3u);
  const std::u16string own = work + WorkFolderPrefix();
  EXPECT_EQ(madeFor[0], own + u"w0" + kPathSeparator);
  EXPECT_EQ(madeFor[2], own + u"w2" + kPathSeparator);
  EXPECT_TRUE(fs::is_directory(ToFsPath(madeFor[2])));

  testing::WriteBytes(ToFsPath(madeFor[1]) / "left.png", testing::B("x"));
  folders.RemoveEmpty(2);
  EXPECT_FALSE(fs::exists(ToFsPath(madeFor[0])));
  EXPECT_FALSE(fs::exists(ToFsPath(madeFor[2])));
  EXPECT_TRUE(fs::exists(ToFsPath(madeFor[1]) / "left.png"));
}

TEST(WindowSessionTest, AReadOnlySettingsFileIsSaidAtStartAndNeverWritten) {
  testing::TempDir dir;
  const AppFiles files{FromFsPath(dir.path() / "stratomat.dat"), FromFsPath(dir.path() / "TEMP") + kPathSeparator,
                       true};
  Settings settings;
  settings.sourceFolder = u"C:\\図面";
  EXPECT_TRUE(SaveWindowSettings(files, settings, WindowOptions{}));
  EXPECT_FALSE(fs::exists(dir.path() / "stratomat.dat"));
  WindowOptions options;
  Settings readOnly;
  EXPECT_EQ(LoadWindowSettings(files, readOnly, options), SettingsReadOnlyText(files.settingsFile));

  const AppFiles writable{files.settingsFile, files.imageWorkFolder, false};
  EXPECT_TRUE(SaveWindowSettings(writable, settings, WindowOptions{true}));
  Settings loaded;
  EXPECT_EQ(LoadWindowSettings(writable, loaded, options), u"");
  EXPECT_EQ(loaded.sourceFolder, u"C:\\図面");
  EXPECT_TRUE(options.carryLayerSettings);
}

}  // namespace
}  // namespace stratomat
