/*
 * Tests what a run reports about the parts of a file it leaves out, using generated sample figures
 * and drawings. RunFolders owns a temporary src and dst folder and passes one request through
 * RunConversion with a converter set built for a given save version, on a pool of workers. Info
 * summarizes a written file and records a summary failure as a test failure. The cases cover
 * unused block definitions in dry and real runs, and a version-700 bound image that is refused at
 * version 600. They also cover that image being saved beside the output when imagesBeside is
 * asked, and an image that cannot be saved failing its drawing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/conversion_run.h"
#include "app/converters.h"
#include "app/fake_run.h"
#include "app/file_summary.h"
#include "jws/sample_figure.h"
#include "support/test_support.h"
#include "texts/texts_en.h"
#include "texts/texts_ja.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;
using testing::SampleOptions;

struct RunFolders {
  testing::TempDir dir;
  // Members initialize in declaration order, so dir exists before src and dst are built from its
  // path.
  fs::path src = dir.path() / "src";
  fs::path dst = dir.path() / "dst";
  RunFolders() {
    fs::create_directory(src);
    fs::create_directory(dst);
  }

  // Converts names from src into dst (nothing written when dry), on `workers` threads.
  RunReport Run(const std::vector<std::u16string>& names, int saveVersion, ConvertOptions options, int workers = 1) {
    RunRequest request{FromFsPath(src), FromFsPath(dst), names, options};
    ConverterSet converters = MakeConverterSet(saveVersion);
    // Each worker gets its own converter set from this factory, built for the same save version.
    RunWorkers pool{workers, [&](int) { return MakeConverterSet(saveVersion); }};
    testing::RecordingUi ui;
    return RunConversion({request}, converters, ConversionRules{}, ui, pool);
  }
};

FileSummary Info(const fs::path& path) {
  FileSummary summary;
  SummaryFailure why;
  // EXPECT rather than ASSERT, so a failure is recorded and the default summary is returned.
  EXPECT_TRUE(SummarizeFile(FromFsPath(path), summary, &why)) << en::SummaryFailureText(why);
  return summary;
}

// The sample's third definition, inserted by nothing, holds one line.
TEST(Drops, UnusedBlockDefinitionsAreNamedInDryAndRealRunsOfFiguresAndDrawings) {
  // The expected value lists block definitions first, then entities; {1, 1} is the third
  // definition with its single line.
  struct Case {
    const char* name;
    bool unreachable;
    Dropped expected;
  };
  for (const Case& c : {Case{"a.jws", true, {1, 1}}, Case{"b.jws", false, {0, 0}}, Case{"c.jww", true, {1, 1}},
                        Case{"d.jww", false, {0, 0}}}) {
    SCOPED_TRACE(c.name);
    RunFolders f;
    const SampleOptions o{.ver = 600, .unreachable_def = c.unreachable};
    const bool figure = fs::path(c.name).extension() == ".jws";
    testing::WriteBytes(f.src / c.name, figure ? testing::SampleFigure(o) : testing::SampleDrawing(o));
    const std::u16string name = Utf8ToText(c.name);
    // The same source is converted dry and then for real, and the real run leaves the output that
    // is summarized below.
    for (bool dry : {true, false}) {
      RunReport report = f.Run({name}, 0, {.dryRun = dry});
      ASSERT_EQ(report.files.size(), 1u);
      EXPECT_EQ(report.files[0].status, dry ? FileResult::WouldConvert : FileResult::Converted);
      EXPECT_EQ(report.files[0].dropped, c.expected) << (dry ? "dry" : "real");
    }
    const FileSummary source = Info(f.src / c.name), output = Info(f.dst / c.name);
    // The output keeps 2 definitions and 6 members either way, so a source with the unreachable
    // definition holds 3 definitions and 7 members.
    EXPECT_EQ(*source.blockDefinitions - *source.reachableBlockDefinitions, c.expected.blockDefinitions);
    EXPECT_EQ(*source.blockMembers - *source.reachableBlockMembers, c.expected.entities);
    EXPECT_EQ(*output.blockDefinitions, 2);
    EXPECT_EQ(*output.blockMembers, 6);
  }
}

// A version-700 drawing with one bound image, referred to by a text.
constexpr SampleOptions kImageDrawing{.ver = 700, .images = true, .referenced_image_only = true};

// At save version 600 both dry and real runs fail with the image's cause and write nothing;
// version 700 then converts the same file.
TEST(Drops, ABoundImageBelow700FailsWithItsCauseAndNothingIsWritten) {
  RunFolders f;
  testing::WriteBytes(f.src / "plan.jww", testing::SampleDrawing(kImageDrawing));
  for (bool dry : {true, false}) {
    RunReport report = f.Run({u"plan.jww"}, 600, {.dryRun = dry});
    ASSERT_EQ(report.files.size(), 1u);
    const FileResult& r = report.files[0];
    EXPECT_EQ(r.status, FileResult::WriteFailed);
    // The cause is checked in both the English and the Japanese wording.
    EXPECT_EQ(en::CauseText(r.cause), "version 600 cannot hold the 1 bound image of this drawing");
    EXPECT_EQ(ja::CauseText(r.cause), u"バージョン600の図面には、この図面の同梱画像1個を入れられません");
    EXPECT_TRUE(r.imagesSaved.empty());
  }
  // This is checked after both runs, so the dry run wrote nothing either.
  EXPECT_TRUE(fs::is_empty(f.dst));
  EXPECT_EQ(f.Run({u"plan.jww"}, 700, {}).files[0].status, FileResult::Converted) << "700 holds it";
}

TEST(Drops, ABoundImageBelow700IsSavedBesideTheDrawingWhenAskedAlsoByWorkers) {
  // The same results are required with one worker and with two.
  for (int workers : {1, 2}) {
    SCOPED_TRACE(workers);
    RunFolders f;
    testing::WriteBytes(f.src / "plan.jww", testing::SampleDrawing(kImageDrawing));
    testing::WriteBytes(f.src / "site.jww", testing::SampleDrawing(kImageDrawing));

    RunReport dry = f.Run({u"plan.jww", u"site.jww"}, 600, {.dryRun = true, .imagesBeside = true}, workers);
    EXPECT_EQ(dry.files[0].status, FileResult::WouldConvert);
    // A dry run still names the image file, made from the drawing's stem plus "_A.JPG", but writes
    // nothing.
    EXPECT_EQ(dry.files[0].imagesSaved, std::vector<std::u16string>{u"plan_A.JPG"});
    EXPECT_TRUE(fs::is_empty(f.dst));

    RunReport real = f.Run({u"plan.jww", u"site.jww"}, 600, {.imagesBeside = true}, workers);
    ASSERT_EQ(real.files.size(), 2u);
    EXPECT_EQ(real.files[0].status, FileResult::Converted);
    // Each drawing gets its own image file named after that drawing.
    EXPECT_EQ(real.files[1].imagesSaved, std::vector<std::u16string>{u"site_A.JPG"}) << "one file per drawing";
    EXPECT_EQ(testing::ReadBytes(f.dst / "plan_A.JPG"), testing::ImageBytes(testing::kImageASize, 1));
    EXPECT_EQ(testing::ReadBytes(f.dst / "site_A.JPG"), testing::ImageBytes(testing::kImageASize, 1));
    const FileSummary written = Info(f.dst / "plan.jww");
    // The drawing is written at version 600 and no longer holds a bound image.
    EXPECT_EQ(written.version, u"600");
    EXPECT_EQ(written.boundImages, 0);
  }
}

TEST(Drops, AnImageThatCannotBeSavedTakesItsDrawingAlong) {
  RunFolders f;
  testing::WriteBytes(f.src / "plan.jww", testing::SampleDrawing(kImageDrawing));
  // The folder takes the image's name, so saving the image fails.
  fs::create_directory(f.dst / "plan_A.JPG");  // a folder where the image should go
  RunReport report = f.Run({u"plan.jww"}, 600, {.imagesBeside = true});
  EXPECT_EQ(report.files[0].status, FileResult::WriteFailed);
  EXPECT_TRUE(report.files[0].imagesSaved.empty());
  // When its image fails, the drawing itself is not written either.
  EXPECT_FALSE(fs::exists(f.dst / "plan.jww"));
}

}  // namespace
}  // namespace stratomat
