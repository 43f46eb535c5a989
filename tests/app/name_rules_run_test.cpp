#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/conversion_run.h"
#include "app/converters.h"
#include "app/fake_run.h"
#include "app/file_summary.h"
#include "support/one_line_drawings.h"
#include "support/test_support.h"
#include "util/paths.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;

FileSummary Info(const fs::path& path) {
  FileSummary summary;
  std::string error;
  EXPECT_TRUE(SummarizeFile(FromFsPath(path), summary, &error)) << error;
  return summary;
}

TEST(NameRulesRun, DrawingsThatNumberOneNameDifferentlyAllEndWithItOnItsTarget) {
  testing::TempDir dir;
  const fs::path src = dir.path() / "src", dst = dir.path() / "dst";
  fs::create_directory(src);
  fs::create_directory(dst);
  testing::WriteJwwWithNamedLayers(src / "a.jww", {{0x0F, u"寸法"}, {0x12, u"壁"}, {0x33, u"家具"}});
  testing::WriteJwwWithNamedLayers(src / "b.jww", {{0x28, u"寸法 "}, {0x00, u"壁"}});
  auto table = std::make_shared<NameRuleTable>();
  table->layers = {{u"", u"寸法", {0, 3}, u"寸法線", 2}, {u"", u"壁", {0, 1}, u"", 3}};

  for (bool dry : {true, false}) {
    ConvertOptions options;
    options.dryRun = dry;
    options.carryLayerSettings = true;
    RunRequest request{FromFsPath(src), FromFsPath(dst), {u"a.jww", u"b.jww"}, true, options};
    ConverterSet converters = MakeConverterSet(0, table);
    RunWorkers pool{2, [&](int) { return MakeConverterSet(0, table); }};
    testing::RecordingUi ui;
    const RunReport report = RunConversion({request}, converters, ConversionRules{}, ui, pool);
    ASSERT_EQ(report.files.size(), 2u);
    const FileResult& a = report.files[0];
    EXPECT_EQ(a.status, dry ? FileResult::WouldConvert : FileResult::Converted);
    // Each layer that holds entities, where its name sent it and by which line; 家具
    // matched nothing and stays.
    const std::vector<NameMatchLine> expected = {{0x0F, u"寸法", u"", 2, false, 0x03, 1},
                                                 {0x12, u"壁", u"", 3, false, 0x01, 1},
                                                 {0x33, u"家具", u"", 0, false, 0x33, 1}};
    EXPECT_EQ(a.nameMatches, expected);
    ASSERT_EQ(report.files[1].nameMatches.size(), 2u);
    EXPECT_EQ(report.files[1].nameMatches[1].to, 0x03);
  }
  for (const char* name : {"a.jww", "b.jww"}) {
    const FileSummary out = Info(dst / name);
    EXPECT_EQ(out.attributesPerLayer[0x03], 1) << name;
    EXPECT_EQ(out.attributesPerLayer[0x01], 1) << name;
    EXPECT_EQ(out.layerNames[0x03], u"寸法線") << name;  // the rule's new name
    EXPECT_EQ(out.layerNames[0x01], u"壁") << name;      // carried with its entities
  }
  EXPECT_EQ(Info(dst / "a.jww").layerNames[0x0F], u"");  // it sent its content away
}

}  // namespace
}  // namespace stratomat
