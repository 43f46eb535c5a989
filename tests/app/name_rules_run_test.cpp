/*
 * Tests layer name rules in whole runs and on cut files. FailureOf asks a converter's Check first
 * and then Convert, as a run does, and returns the reason for the refusal. OldOneLine writes a
 * one-line JWC or JWK model with the given ID on layer 0x13. The first test sends a name that two
 * drawings keep at different codes to one target and checks the reported matches and the written
 * layers. The second requires that a cut file fails the same way with a name table as without one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/conversion_run.h"
#include "app/converters.h"
#include "app/fake_run.h"
#include "app/file_summary.h"
#include "support/one_line_drawings.h"
#include "support/test_support.h"
#include "texts/texts_en.h"
#include "texts/texts_ja.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

namespace fs = std::filesystem;

// Why a converter refuses a file, as a run asks it: its check, then the conversion.
FailureReason FailureOf(FileConverter& converter, const Bytes& file) {
  FailureReason why;
  if (!converter.Check(file, &why)) return why;
  MemorySink sink;
  // A file that passes the check must then fail in Convert with ReadFailed.
  EXPECT_EQ(converter.Convert(file, sink, ConversionRules{}, ConvertOptions{}, nullptr, &why),
            ConvertOutcome::ReadFailed);
  return why;
}

template <class OldModel>
Bytes OldOneLine(const char16_t* id) {
  OldModel model;
  model.Enthd.jwID = id;
  TEntJwcLine line;
  line.lay = 0x13;
  model.EntLine.push_back(line);
  // The line count is set to match the single line pushed.
  model.lineN = 1;
  MemorySink sink;
  EXPECT_TRUE(model.FileOut(sink));
  return sink.bytes;
}

FileSummary Info(const fs::path& path) {
  FileSummary summary;
  SummaryFailure why;
  EXPECT_TRUE(SummarizeFile(FromFsPath(path), summary, &why)) << en::SummaryFailureText(why);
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
  // Each rule gives a target {group, layer} and optionally a new name; the last field is reported
  // back in the match lines (2 for 寸法, 3 for 壁).
  table->layers = {{u"", u"寸法", {0, 3}, u"寸法線", 2}, {u"", u"壁", {0, 1}, u"", 3}};

  for (bool dry : {true, false}) {
    ConvertOptions options;
    options.dryRun = dry;
    options.carryLayerSettings = true;
    // carryLayerSettings is on for both the dry and the real run.
    RunRequest request{FromFsPath(src), FromFsPath(dst), {u"a.jww", u"b.jww"}, options};
    ConverterSet converters = MakeConverterSet(0, table);
    // Two workers, each with a converter set sharing the same table.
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
    // 寸法 at 0x0F goes to 0x03 and 壁 at 0x12 goes to 0x01, while 家具 stays at 0x33 with 0 in that
    // field.
    EXPECT_EQ(a.nameMatches, expected);
    ASSERT_EQ(report.files[1].nameMatches.size(), 2u);
    // Matches are listed by source code, so entry 1 of b is 寸法 with its trailing blank at 0x28,
    // which is still sent to 0x03.
    EXPECT_EQ(report.files[1].nameMatches[1].to, 0x03);
  }
  for (const char* name : {"a.jww", "b.jww"}) {
    const FileSummary out = Info(dst / name);
    // Each target holds exactly the one line that moved there.
    EXPECT_EQ(out.attributesPerLayer[0x03], 1) << name;
    EXPECT_EQ(out.attributesPerLayer[0x01], 1) << name;
    EXPECT_EQ(out.layerNames[0x03], u"寸法線") << name;  // the rule's new name
    EXPECT_EQ(out.layerNames[0x01], u"壁") << name;      // carried with its entities
  }
  // The layer the content left has its name cleared.
  EXPECT_EQ(Info(dst / "a.jww").layerNames[0x0F], u"");  // it sent its content away
}

// A file cut short is reported where it ends (or where it is damaged), with names as
// without them, not as damaged at byte 0.
TEST(NameRulesRun, ACutFileFailsAtTheSamePlaceAsWithoutNames) {
  auto table = std::make_shared<NameRuleTable>();
  // A single rule with "*" sends every name to {0, 1}.
  table->layers = {{u"", u"*", {0, 1}, u"", 2}};
  TJwwData jww = testing::LineOnOneThree();
  MemorySink jww_sink;
  ASSERT_TRUE(jww.FileOut(jww_sink, 600));
  const std::pair<const char16_t*, Bytes> kinds[] = {{u".jww", jww_sink.bytes},
                                                     {u".jwc", OldOneLine<TJwcData>(u"jw_cad(c)data.......a.f.m")},
                                                     {u".jwk", OldOneLine<TJwkData>(u"jw_cad(c)sym........")}};
  for (const auto& [ext, file] : kinds) {
    ConverterSet plain = MakeConverterSet(0), named = MakeConverterSet(0, table);
    // Cuts at 5 and 100 bytes, at half the file, and 10 bytes short of its end.
    for (std::size_t cut : {std::size_t{5}, std::size_t{100}, file.size() / 2, file.size() - 10}) {
      SCOPED_TRACE(TextToUtf8(ext) + " cut at " + std::to_string(cut));
      const Bytes part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
      const FailureReason without = FailureOf(*plain.Find(ext), part);
      const FailureReason with = FailureOf(*named.Find(ext), part);
      EXPECT_EQ(with.kind, without.kind);
      EXPECT_EQ(with.offset, without.offset);
      EXPECT_EQ(DescribeFailure(with), DescribeFailure(without));
      EXPECT_EQ(ja::FailureText(with), ja::FailureText(without));
      if (with.kind == FailureReason::Kind::Truncated) {
        // A truncated file reports its end at exactly the cut length.
        EXPECT_EQ(with.offset, cut);
      }
      // Every cut must fail with some reason.
      EXPECT_NE(with.kind, FailureReason::Kind::None);
    }
  }
}

}  // namespace
}  // namespace stratomat
