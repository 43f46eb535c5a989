#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>

#include "app/model_converter.h"
#include "jws/sample_figure.h"
#include "jww/model_io.h"
#include "jww/sample_drawing.h"
#include "support/convert_to_file.h"
#include "support/test_support.h"
#include "texts/texts_en.h"
#include "texts/texts_ja.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat {
namespace {

using testing::AttrFields;
using testing::PointFields;
using testing::TextFields;

AttrFields At(std::uint16_t group, std::uint16_t layer) { return {.layer = layer, .glayer = group}; }

// Entities on 0-3 (two lines, a dimension whose parts all lie there too, an insertion)
// and one arc on 1-5. Definition 0 (on 0-3, inserted) holds a line on 0-3, a text on 1-5
// and an insertion of definition 1, which holds an arc on 0-3 and a line on 2-2.
// Definition 2 holds a line on 0-3 and is inserted by none.
void Lists(testing::ArchiveBuilder& b) {
  const AttrFields a03 = At(0, 3);
  b.Count(5);
  b.Line(a03, 0, 0, 1, 1);
  b.Line(a03, 0, 0, 2, 2);
  b.Dimension(a03, a03, TextFields{.att = a03, .text = u"100"}, 0, a03, PointFields{.att = a03});
  b.Arc(At(1, 5), 0, 0, 1, 1);
  b.Block(a03, 0, 0, 0);
  b.Count(3);
  b.BlockDef(a03, 0, 1000, u"外", 3);
  b.Line(a03, 0, 0, 1, 1);
  b.Text(TextFields{.att = At(1, 5), .text = u"字"});
  b.Block(a03, 0, 0, 1);
  b.BlockDef(a03, 1, 1001, u"内", 2);
  b.Arc(a03, 0, 0, 1, 1);
  b.Line(At(2, 2), 0, 0, 1, 1);
  b.BlockDef(a03, 2, 1002, u"未使用", 1);
  b.Line(a03, 0, 0, 1, 1);
}

// The drawing with a name for every layer and group, and groups that differ in scale,
// state, protection and write layer. The current write group is 0.
Bytes Drawing() {
  TJwwData model;
  Bytes bytes = testing::DrawingWith(600, Lists);
  EXPECT_TRUE(model.FileInMemory(bytes.data(), bytes.size()));
  for (int code = 0; code < 256; ++code) {
    model.EntLay[code] = {code % 3, code % 2, u"L" + Utf8ToText(LayerCodeText(code))};
  }
  for (int g = 0; g < 16; ++g) model.EntLgrp[g] = {g % 4, (g + 3) % 16, 10.0 * (g + 1), g % 2, u"G" + IntToText(g)};
  model.Enthd.nWriteGLay = 0;
  return testing::WrittenBytes(model, 600);
}

struct Case {
  const char* name;
  std::function<void(ConversionRules&)> rules;
  std::vector<LayerMove> moves;
  // Expected names afterwards, by layer code and by group ("" = emptied).
  std::vector<std::pair<int, std::u16string>> layerNames;
  std::vector<std::pair<int, std::u16string>> groupNames;
  std::vector<ScaleWarning> warnings;
};

const Case kCases[] = {
    {"swap of groups 0 and 1",
     [](ConversionRules& r) {
       r.mode = ByLayerGroup;
       r.groupRules[0] = {1, -1};
       r.groupRules[1] = {0, -1};
     },
     {{0x03, 0x13, 4, 3}, {0x15, 0x05, 1, 1}},
     {{0x13, u"L0-3"}, {0x05, u"L1-5"}, {0x03, u""}, {0x15, u""}, {0x22, u"L2-2"}, {0x04, u"L0-4"}},
     {{0, u"G1"}, {1, u"G0"}, {2, u"G2"}},
     {}},
    {"merge of 0-3 into 2-2",
     [](ConversionRules& r) {
       r.mode = ByGroupAndLayer;
       r.pairRules[0x03] = {2, 2};
     },
     {{0x03, 0x22, 4, 3}},
     {{0x22, u"L2-2"}, {0x03, u""}, {0x15, u"L1-5"}},
     {{0, u""}, {2, u"G2"}, {1, u"G1"}},
     {{0, 10, 2, 30}}},
    {"move into an empty layer",
     [](ConversionRules& r) {
       r.mode = ByGroupAndLayer;
       r.pairRules[0x15] = {-1, 9};
     },
     {{0x15, 0x19, 1, 1}},
     {{0x19, u"L1-5"}, {0x15, u""}, {0x03, u"L0-3"}},
     {{0, u"G0"}, {1, u"G1"}},
     {}},
};

class LayerMovesTest : public ::testing::TestWithParam<Case> {
 protected:
  LayerMovesTest() { std::filesystem::create_directories(dir.path() / "out"); }

  ConvertOutcome Run(const Bytes& source, const ConvertOptions& options, MoveReport& report) {
    testing::WriteBytes(dir.path() / "a.jww", source);
    JwwConverter converter;
    FailureReason why;
    return testing::ConvertToFile(converter, dir.File("a.jww"), dir.File("out/a.jww"), rules, options, &report, &why);
  }
  TJwwData Output() {
    TJwwData out;
    Bytes bytes = testing::ReadBytes(dir.path() / "out" / "a.jww");
    EXPECT_TRUE(out.FileInMemory(bytes.data(), bytes.size()));
    return out;
  }

  testing::TempDir dir;
  ConversionRules rules;
};

TEST_P(LayerMovesTest, CountsMovesAndCarriesSettings) {
  const Case& c = GetParam();
  c.rules(rules);
  const Bytes source = Drawing();

  MoveReport dry;
  ASSERT_EQ(Run(source, {.dryRun = true, .carryLayerSettings = true}, dry), ConvertOutcome::Written);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out" / "a.jww")) << "a dry run writes nothing";
  EXPECT_EQ(dry.version, 600);
  EXPECT_EQ(dry.moves, c.moves);
  EXPECT_EQ(dry.warnings, c.warnings);

  MoveReport real;
  ASSERT_EQ(Run(source, {.carryLayerSettings = true}, real), ConvertOutcome::Written);
  EXPECT_EQ(real, dry);
  TJwwData out = Output();
  for (const auto& [code, name] : c.layerNames) EXPECT_EQ(out.EntLay[code].aStrLayName, name) << LayerCodeText(code);
  for (const auto& [g, name] : c.groupNames) EXPECT_EQ(out.EntLgrp[g].aStrGLayName, name) << g;
  // Emptied groups keep their scale: every group's scale is its own or the one of its source.
  for (const auto& [g, name] : c.groupNames) {
    const int source = name.empty() ? g : TextToInt(name.substr(1));
    EXPECT_EQ(out.EntLgrp[g].adScale, 10.0 * (source + 1)) << g;
  }

  // Without the option only the layer numbers change.
  ASSERT_EQ(Run(source, {}, real), ConvertOutcome::Written);
  TJwwData plain = Output();
  TJwwData read;
  ASSERT_TRUE(read.FileInMemory(source.data(), source.size()));
  EXPECT_EQ(plain.EntLay, read.EntLay);
  EXPECT_EQ(plain.EntLgrp, read.EntLgrp);
  EXPECT_EQ(real.moves, c.moves);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerMovesTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

// Whole groups swapped with the option on: every entity, at any depth, lands in a group
// with the scale, state and protection of the group it came from, the write group and
// layer follow, and no warning is given.
TEST_F(LayerMovesTest, SwappedGroupsDrawAsTheSource) {
  rules.mode = ByLayerGroup;
  for (int g = 0; g < 16; ++g) rules.groupRules[g] = {15 - g, -1};
  const Bytes source = Drawing();
  MoveReport report;
  ASSERT_EQ(Run(source, {.carryLayerSettings = true}, report), ConvertOutcome::Written);
  EXPECT_TRUE(report.warnings.empty());

  TJwwData before;
  ASSERT_TRUE(before.FileInMemory(source.data(), source.size()));
  TJwwData after = Output();
  std::vector<TEntJwwAttr> a, b;
  ForEachPlacedAttribute(before, 600, true, [&](TEntJwwAttr& att, AttributePlace) { a.push_back(att); });
  ForEachPlacedAttribute(after, 600, true, [&](TEntJwwAttr& att, AttributePlace) { b.push_back(att); });
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    const TEntJwwLayerGroup& was = before.EntLgrp[a[i].nGLayer];
    const TEntJwwLayerGroup& now = after.EntLgrp[b[i].nGLayer];
    EXPECT_EQ(now.adScale, was.adScale) << i;
    EXPECT_EQ(now.anGLay, was.anGLay) << i;
    EXPECT_EQ(now.anGLayProtect, was.anGLayProtect) << i;
    EXPECT_EQ(after.EntLay[b[i].nGLayer * 16 + b[i].nLayer], before.EntLay[a[i].nGLayer * 16 + a[i].nLayer]) << i;
  }
  EXPECT_EQ(after.Enthd.nWriteGLay, 15);
  EXPECT_EQ(after.EntLgrp[15].anWriteLay, before.EntLgrp[0].anWriteLay);

  // Without the option the same move prints at other scales, and says so.
  ASSERT_EQ(Run(source, {}, report), ConvertOutcome::Written);
  ASSERT_FALSE(report.warnings.empty());
  EXPECT_EQ(report.warnings.front(), (ScaleWarning{0, 10, 15, 160}));
  EXPECT_EQ(Output().Enthd.nWriteGLay, 0);
}

// Figures carry only their groups' scales.
TEST_F(LayerMovesTest, FigureCarriesGroupScales) {
  rules.mode = ByLayerGroup;
  rules.groupRules[5] = {9, -1};
  testing::WriteBytes(dir.path() / "a.jws", testing::SampleFigure({.ver = 600}));
  JwsConverter converter;
  MoveReport report;
  FailureReason why;
  ASSERT_EQ(testing::ConvertToFile(converter, dir.File("a.jws"), dir.File("out/a.jws"), rules,
                                   {.carryLayerSettings = true}, &report, &why),
            ConvertOutcome::Written);
  TJwsData out;
  ASSERT_TRUE(out.FileIn(testing::ReadBytes(dir.path() / "out/a.jws")));
  EXPECT_EQ(out.EntLgrp[9].adScale, 5 * 0.5 + 1);
  EXPECT_EQ(out.EntLgrp[5].adScale, 5 * 0.5 + 1) << "an emptied group keeps its scale";
  EXPECT_EQ(out.EntLgrp[2].adScale, 2 * 0.5 + 1);
  EXPECT_TRUE(report.warnings.empty());
  ASSERT_FALSE(report.moves.empty());
  EXPECT_EQ(report.moves.front().from / 16, 5);
}

TEST(ScaleWarningText, NamesBothGroupsAndScales) {
  const ScaleWarning w{0, 100, 0xA, 2.5};
  EXPECT_EQ(ja::ScaleWarningText(w), u"縮尺が異なるグループへ移動：0 (1/100) → A (1/2.5)");
  EXPECT_EQ(en::ScaleWarningText(w), "moved into a group of another scale: 0 (1/100) → A (1/2.5)");
  // One warning per pair of groups, none within a group or between equal scales.
  std::array<double, 16> scales{};
  scales.fill(100);
  scales[3] = 50;
  std::vector<LayerMove> moves{{0x01, 0x31, 1, 0}, {0x02, 0x32, 1, 0}, {0x01, 0x02, 5, 0}, {0x11, 0x21, 1, 0}};
  EXPECT_EQ(ScaleWarningsOf(moves, scales, scales), (std::vector<ScaleWarning>{{0, 100, 3, 50}}));
}

}  // namespace
}  // namespace stratomat
