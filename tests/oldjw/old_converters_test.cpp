/*
 * Tests the walk over a model's layer bytes and the drawing and figure converters, running them on
 * real files in a temporary directory. The walk tests fix the visiting order, which entries count
 * as entities and that only entries within the header's counts are reached. The converter tests
 * compare outputs byte for byte with builder files whose layer bytes are changed by hand. They
 * also check the move report and that failed reads and writes leave no output file while the
 * converter stays usable.
 */
#include <gtest/gtest.h>

#include "app/model_converter.h"
#include "old_file_builder.h"
#include "oldjw/layer_bytes.h"
#include "support/convert_to_file.h"
#include "support/test_support.h"
#include "util/fault_switch.h"
#include "util/file_io.h"
#include "util/paths.h"

namespace stratomat {
namespace {

using testing::JwcFile;
using testing::JwkFile;
using testing::RawArc;
using testing::RawLine;
using testing::RawTen;

// Collects each visited layer byte in visit order, ignoring whether the walk counts it as an
// entity.
std::vector<int> VisitedBytes(TJwcData& model) {
  std::vector<int> seen;
  ForEachMappedLayerByte(model, [&](std::uint8_t& lay, bool) { seen.push_back(lay); });
  return seen;
}

// The order is lines, arcs, points, then temporary points 0 up to vtenCount, then texts. -1 visits
// no temporary point, 0 visits entry 0 only, and 250 stops at entry 100.
TEST(LayerBytes, DrawingVisitsEveryEntityAndTheTemporaryPointsUpToTheirCount) {
  struct Case {
    int vtenCount;
    int last_vten;  // -1: none
  } cases[] = {{-1, -1}, {0, 0}, {5, 5}, {100, 100}, {250, 100}};
  for (const Case& c : cases) {
    TJwcData model;
    model.EntLine = {TEntJwcLine{.lay = 201}, TEntJwcLine{.lay = 202}};
    model.EntArc = {TEntJwcArc2{.lay = 203}};
    model.EntTen = {TEntJwcTen{.lay = 204}};
    model.EntMoji = {TEntJwcMoji2{.lay = 205, .s = {}}, TEntJwcMoji2{.lay = 206, .s = {}}};
    model.EntVten.resize(101);
    for (int i = 0; i < 101; ++i) model.EntVten[i].lay = static_cast<std::uint8_t>(i);
    model.Enthd.lineCount = 2;
    model.Enthd.arcCount = 1;
    model.Enthd.tenCount = 1;
    model.Enthd.mojiCount = 2;
    model.Enthd.vtenCount = c.vtenCount;

    std::vector<int> expected = {201, 202, 203, 204};
    for (int i = 0; i <= c.last_vten; ++i) expected.push_back(i);
    expected.insert(expected.end(), {205, 206});
    EXPECT_EQ(VisitedBytes(model), expected) << c.vtenCount;
    // Entry 0 of the temporary points is mapped with them but is no entity.
    int entities = 0;
    ForEachMappedLayerByte(model, [&](std::uint8_t&, bool entity) { entities += entity; });
    EXPECT_EQ(entities, 6 + std::max(0, c.last_vten)) << c.vtenCount;
  }
  // Counts of a header read alone reach no entries.
  TJwcData header_only;
  header_only.Enthd.lineCount = 5;
  header_only.Enthd.vtenCount = 3;
  EXPECT_TRUE(VisitedBytes(header_only).empty());
}

// lineCount is 1, so the second line (layer 9) is never reached. A figure has no temporary points,
// so the order is lines, arcs, points, texts.
TEST(LayerBytes, FigureVisitsLinesArcsPointsAndTexts) {
  TJwkData model;
  model.EntLine = {TEntJwcLine{.lay = 1}, TEntJwcLine{.lay = 9}};
  model.EntArc = {TEntJwcArc2{.lay = 2}};
  model.EntTen = {TEntJwcTen{.lay = 3}};
  model.EntMoji = {TEntJwcMoji2{.lay = 4, .s = {}}};
  model.Enthd.lineCount = 1;  // only the counted entries
  model.Enthd.arcCount = model.Enthd.tenCount = model.Enthd.mojiCount = 1;
  std::vector<int> seen;
  ForEachMappedLayerByte(model, [&](std::uint8_t& lay, bool) { seen.push_back(lay); });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
}

class OldConverters : public ::testing::Test {
 protected:
  testing::TempDir dir;
  ConversionRules rules;
};

// The rule {2, 5} sends every layer byte to group 2, layer 5, which is 0x25. The expected file
// changes only those bytes, including temporary points 0 to 3.
TEST_F(OldConverters, DrawingLayersAreMappedAndEverythingElseKept) {
  JwcFile f;
  f.block2[4] = "3";   // temporary points 0 to 3 are mapped
  f.block2[11] = "3";  // A3: 14 and 10 file units come back only from what the file held
  f.vtenLay.fill(0x11);
  f.lines = {RawLine{0, 0, 14, 10, 1, 1, 0x11}, RawLine{0, 0, 2, 2, 1, 1, 0x3A}};
  f.arcs = {RawArc{.lay = 0x11}};
  f.points = {RawTen{.lay = 0xF0}};
  f.SetTexts({"text"}, 0x60000);
  f.texts[0].lay = 0x11;
  testing::WriteBytes(dir.path() / "a.jwc", f.Build());
  rules.mode = AllLayers;
  rules.allRule = {2, 5};

  JwcConverter converter;
  EXPECT_TRUE(testing::CheckFile(converter, dir.File("a.jwc")));
  FailureReason reason;
  ASSERT_EQ(testing::ConvertToFile(converter, dir.File("a.jwc"), dir.File("b.jwc"), rules, &reason),
            ConvertOutcome::Written);

  JwcFile expected = f;
  for (int i = 0; i <= 3; ++i) expected.vtenLay[i] = 0x25;
  for (auto& l : expected.lines) l.lay = 0x25;
  expected.arcs[0].lay = expected.points[0].lay = expected.texts[0].lay = 0x25;
  EXPECT_TRUE(testing::ReadBytes(dir.path() / "b.jwc") == expected.Build());
}

TEST_F(OldConverters, TheMoveReportCountsOnlyTheEntitiesTheHeaderDeclares) {
  // allRule {-1, 14} moves layer 0 to layer 14, 0x0E. The report's one move counts the nine
  // declared lines only, and the output keeps the input's size.
  JwcFile f;  // no temporary points in use: entry 0 of their table is mapped, not counted
  f.lines.assign(9, RawLine{0, 0, 1, 1, 1, 1, 0x00});
  testing::WriteBytes(dir.path() / "a.jwc", f.Build());
  rules.allRule = {-1, 14};
  JwcConverter converter;
  MoveReport moves;
  FailureReason reason;
  ASSERT_EQ(testing::ConvertToFile(converter, dir.File("a.jwc"), dir.File("b.jwc"), rules, {}, &moves, &reason),
            ConvertOutcome::Written);
  EXPECT_EQ(moves.moves, (std::vector<LayerMove>{{0x00, 0x0E, 9, 0}}));
  EXPECT_EQ(testing::ReadBytes(dir.path() / "b.jwc").size(), f.Build().size());
}

TEST_F(OldConverters, FigureTextsOnGroupThreeMoveToLayerZero) {
  JwkFile f;
  f.lines = {RawLine{.lay = 0x1A}};
  f.SetTexts({"a", "b"});
  f.texts[0].lay = f.texts[1].lay = 0x3A;
  testing::WriteBytes(dir.path() / "a.jwk", f.Build());
  rules.mode = ByLayerGroup;
  // Only group 3 is remapped, to layer 0. The two texts go from 0x3A to 0x30, and the line on 0x1A
  // is left alone.
  rules.groupRules[3] = {-1, 0};

  JwkConverter converter;
  EXPECT_TRUE(testing::CheckFile(converter, dir.File("a.jwk")));
  JwcConverter drawings;
  // The drawing converter's check rejects the figure file.
  EXPECT_FALSE(testing::CheckFile(drawings, dir.File("a.jwk")));
  ASSERT_EQ(testing::ConvertToFile(converter, dir.File("a.jwk"), dir.File("b.jwk"), rules, nullptr),
            ConvertOutcome::Written);
  JwkFile expected = f;
  expected.texts[0].lay = expected.texts[1].lay = 0x30;
  EXPECT_TRUE(testing::ReadBytes(dir.path() / "b.jwk") == expected.Build());
}

// Each failure is reported as an outcome with a reason kind: a cut drawing fails the read as
// Truncated. A path beneath an existing file fails the write as Io. A disk limited to 300 bytes
// fails both writers. No failure leaves a file at the output path.
TEST_F(OldConverters, FailuresLeaveNoOutputAndSayWhy) {
  Bytes drawing = JwcFile().Build();
  testing::WriteBytes(dir.path() / "cut.jwc", Bytes(drawing.begin(), drawing.begin() + 1000));
  testing::WriteBytes(dir.path() / "a.jwc", drawing);
  testing::WriteBytes(dir.path() / "a.jwk", JwkFile().Build());
  JwcConverter jwc;
  JwkConverter jwk;
  FailureReason reason;

  EXPECT_EQ(testing::ConvertToFile(jwc, dir.File("cut.jwc"), dir.File("out.jwc"), rules, &reason),
            ConvertOutcome::ReadFailed);
  EXPECT_EQ(reason.kind, FailureReason::Kind::Truncated);
  EXPECT_FALSE(FileExistsAt(dir.File("out.jwc")));

  reason.Clear();
  EXPECT_EQ(testing::ConvertToFile(jwc, dir.File("a.jwc"), dir.File("a.jwc/out.jwc"), rules, &reason),
            ConvertOutcome::WriteFailed);
  EXPECT_EQ(reason.kind, FailureReason::Kind::Io);

  platform::SetDiskSpace(300);
  EXPECT_EQ(testing::ConvertToFile(jwc, dir.File("a.jwc"), dir.File("full.jwc"), rules, nullptr),
            ConvertOutcome::WriteFailed);
  EXPECT_EQ(testing::ConvertToFile(jwk, dir.File("a.jwk"), dir.File("full.jwk"), rules, nullptr),
            ConvertOutcome::WriteFailed);
  platform::SetDiskSpace(std::nullopt);
  EXPECT_FALSE(FileExistsAt(dir.File("full.jwc")));
  EXPECT_FALSE(FileExistsAt(dir.File("full.jwk")));

  // The models were emptied: the next file converts on its own.
  EXPECT_EQ(testing::ConvertToFile(jwc, dir.File("a.jwc"), dir.File("ok.jwc"), rules, nullptr),
            ConvertOutcome::Written);
  EXPECT_TRUE(testing::ReadBytes(dir.path() / "ok.jwc") == drawing);
}

}  // namespace
}  // namespace stratomat
