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
