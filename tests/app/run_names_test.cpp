#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/conversion_run.h"
#include "app/fake_run.h"
#include "support/test_support.h"
#include "texts/texts_en.h"
#include "texts/texts_ja.h"
#include "util/paths.h"

// Every name a run writes (outputs, images saved beside them, backups) is its own: no
// file of the run, and no file the user keeps, is replaced without its backup, and a
// backup is only made together with the file that replaces its original.
namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::B;
using testing::FakeConverters;
using testing::RecordingUi;

using Tree = std::map<std::string, std::string>;

class RunNames : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(src_);
    fs::create_directory(dst_);
  }

  void Source(const std::string& name, const std::string& bytes) { testing::WriteBytes(src_ / name, B(bytes)); }
  void Destination(const std::string& name, const std::string& bytes) { testing::WriteBytes(dst_ / name, B(bytes)); }

  RunReport Run(std::vector<std::u16string> names, bool dry = false, int workers = 1) {
    ConverterSet converters = FakeConverters();
    RunRequest request{FromFsPath(src_), FromFsPath(dst_), std::move(names)};
    request.options.dryRun = dry;
    request.options.imagesBeside = true;
    return RunConversion({request}, converters, ConversionRules{}, ui_,
                         {workers, [](int) { return FakeConverters(); }});
  }

  Tree Contents() const {
    Tree tree;
    for (const auto& entry : fs::directory_iterator(dst_)) {
      const Bytes bytes = testing::ReadBytes(entry.path());
      tree[entry.path().filename().string()] = std::string(bytes.begin(), bytes.end());
    }
    return tree;
  }

  testing::TempDir dir_;
  fs::path src_ = dir_.path() / "src";
  fs::path dst_ = dir_.path() / "dst";
  RecordingUi ui_;
};

// A user's own file where an image beside would go is kept as its backup, and the dry
// run says so beforehand; run again, nothing changes and every backup stays.
TEST_F(RunNames, AnImageBesideBacksUpWhatItReplacesAndARunAgainChangesNothing) {
  Source("Plan.jww", "Iphoto.jpg=new photo;x.png=x");
  Destination("Plan_photo.jpg", "the user's own photo");
  Destination("Plan.jww", "the user's earlier drawing");
  Destination("Plan.BAK", "an older backup");

  const RunReport preview = Run({u"Plan.jww"}, true);
  ASSERT_EQ(preview.files.size(), 1u);
  EXPECT_EQ(preview.files[0].status, FileResult::WouldConvert);
  EXPECT_EQ(preview.files[0].backup, FromFsPath(dst_ / "Plan.BAK"));
  EXPECT_EQ(preview.files[0].imageBackups, std::vector<std::u16string>{FromFsPath(dst_ / "Plan_photo.jpg.BAK")});
  EXPECT_EQ(Contents().size(), 3u) << "a dry run writes nothing";

  const RunReport run = Run({u"Plan.jww"});
  ASSERT_EQ(run.files.size(), 1u);
  EXPECT_EQ(run.files[0].status, FileResult::Converted) << en::CauseText(run.files[0].cause);
  EXPECT_EQ(run.backups, 2);
  EXPECT_EQ(run.files[0].imageBackups, preview.files[0].imageBackups);
  const Tree converted = {
      {"Plan.jww", "jww:Iphoto.jpg=new photo;x.png=x"},
      {"Plan.BAK", "the user's earlier drawing"},
      {"Plan_photo.jpg", "new photo"},
      {"Plan_photo.jpg.BAK", "the user's own photo"},
      {"Plan_x.png", "x"},
  };
  EXPECT_EQ(Contents(), converted);

  for (const bool dry : {true, false}) {
    SCOPED_TRACE(dry ? "preview" : "run");
    const RunReport again = Run({u"Plan.jww"}, dry);
    ASSERT_EQ(again.files.size(), 1u);
    EXPECT_EQ(again.files[0].status, FileResult::Unchanged);
    EXPECT_TRUE(again.files[0].backup.empty());
    EXPECT_TRUE(again.files[0].imageBackups.empty());
    EXPECT_EQ(Contents(), converted);
  }

  // Only the image that differs is written again, backed up; the drawing stays.
  Destination("Plan_x.png", "edited by hand");
  const RunReport image_only = Run({u"Plan.jww"});
  EXPECT_EQ(image_only.files[0].status, FileResult::Converted);
  EXPECT_TRUE(image_only.files[0].backup.empty());
  EXPECT_EQ(Contents()["Plan_x.png"], "x");
  EXPECT_EQ(Contents()["Plan_x.png.BAK"], "edited by hand");
  EXPECT_EQ(Contents()["Plan.BAK"], "the user's earlier drawing");
}

// Names an image beside would share with another file of the run, or with another image
// of its drawing on a disk that ignores case, fail the drawing before anything is written.
TEST_F(RunNames, AnImageBesideNeverTakesANameTheRunWritesOtherwise) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> sources;
    std::string refused;
  } cases[] = {
      {"another output", {{"Plan.jww", "Ix.jww=image bytes"}, {"Plan_x.jww", "a drawing"}}, "Plan.jww"},
      {"two images differing in case", {{"Plan.jww", "IA.jpg=upper;a.jpg=lower"}}, "Plan.jww"},
      {"another drawing's image", {{"a.jww", "Ib_c.png=1"}, {"a_b.jww", "Ic.png=2"}}, "a_b.jww"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(src_);
    fs::remove_all(dst_);
    SetUp();
    std::vector<std::u16string> names;
    for (const auto& [name, bytes] : c.sources) {
      Source(name, bytes);
      names.push_back(FromFsPath(name));
    }
    for (const bool dry : {true, false}) {
      const RunReport report = Run(names, dry, 2);
      for (const FileResult& file : report.files) {
        const bool refused = testing::Utf8(file.name) == c.refused;
        EXPECT_EQ(file.status,
                  refused ? FileResult::WriteFailed : (dry ? FileResult::WouldConvert : FileResult::Converted))
            << testing::Utf8(file.name);
        if (!refused) continue;
        EXPECT_NE(en::CauseText(file.cause).find("rename the image in Jw_cad"), std::string::npos)
            << en::CauseText(file.cause);
        EXPECT_NE(ja::CauseText(file.cause).find(u"Jw_cad で画像の名前を変える"), std::u16string::npos);
        EXPECT_TRUE(file.imagesSaved.empty());
      }
    }
    const Tree written = Contents();
    EXPECT_EQ(written.count(c.refused), 0u) << "the refused drawing is not written";
    for (const auto& [name, bytes] : written) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }
}

// A backup only comes with the file that replaces its original: a file that cannot be
// converted keeps the older backup as it was.
TEST_F(RunNames, AFileThatFailsLeavesTheEarlierBackupAlone) {
  Source("a.jww", "R cannot be read");
  Source("b.jww", "W the disk is full");
  Destination("a.jww", "earlier a");
  Destination("a.BAK", "older a");
  Destination("b.jww", "earlier b");
  Destination("b.BAK", "older b");
  const Tree before = Contents();
  const RunReport report = Run({u"a.jww", u"b.jww"});
  ASSERT_EQ(report.files.size(), 2u);
  EXPECT_EQ(report.files[0].status, FileResult::ReadFailed);
  EXPECT_EQ(report.files[1].status, FileResult::WriteFailed);
  EXPECT_EQ(report.backups, 0);
  EXPECT_EQ(Contents(), before);
}

// Files of one stem keep backups of their own from run to run: a later run of Plan.jww
// alone never replaces Plan.jwc's only backup.
TEST_F(RunNames, FilesOfOneStemKeepBackupsOfTheirOwn) {
  Source("Plan.jww", "new drawing");
  Source("Plan.jwc", "new DOS drawing");
  Destination("Plan.jww", "earlier drawing");
  Destination("Plan.jwc", "earlier DOS drawing");
  EXPECT_EQ(Run({u"Plan.jwc"}).backups, 1);
  EXPECT_EQ(Run({u"Plan.jww"}).backups, 1);
  const Tree tree = Contents();
  EXPECT_EQ(tree.at("Plan.BAK"), "earlier drawing");
  EXPECT_EQ(tree.at("Plan.jwc.BAK"), "earlier DOS drawing");
}

}  // namespace
}  // namespace stratomat
