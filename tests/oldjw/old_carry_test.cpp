#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "app/model_converter.h"
#include "old_file_builder.h"
#include "support/convert_to_file.h"
#include "support/test_support.h"
#include "texts/texts_en.h"
#include "texts/texts_ja.h"
#include "util/paths.h"

namespace stratomat {
namespace {

using testing::JwcFile;
using testing::JwkFile;
using testing::RawArc;
using testing::RawLine;
using testing::RawTen;

constexpr const char* kHex = "0123456789ABCDEF";

// Content on 0-0 (temporary point 0), 0-3 (a line and the text), 0-5 (a line), 1-2 (an arc)
// and 2-7 (a point). Every layer and group has a name and states of its own; group 0 is at
// 1/200, group 1 at 1/50, the others at 1/100. The write layer is 0-3, at group 0's scale.
JwcFile Drawing(bool singleScales) {
  JwcFile f;
  if (!singleScales) f.id = "jw_cad(c)data.......a.w.m";
  for (int code = 0; code < 256; ++code) {
    f.layerNames[code] = std::string("L") + kHex[code / 16] + kHex[code % 16];
    f.laySrch[code] = static_cast<std::uint8_t>(code % 2);
    f.layDisp[code] = static_cast<std::uint8_t>(code % 3);
  }
  for (int g = 0; g < 16; ++g) {
    f.groupNames[g] = std::string("G") + kHex[g];
    f.groupScales[g] = g == 0 ? 200 : g == 1 ? 50 : 100;
    f.groupSrch[g] = static_cast<std::uint8_t>(g % 2);
    f.groupDisp[g] = static_cast<std::uint8_t>((g + 1) % 3);
    f.groupWLay[g] = static_cast<std::uint8_t>(g * 16 + (g == 0 ? 3 : 0));
  }
  f.block2[9] = "200";  // wLayScale
  f.block2[10] = "3";   // wLayNo
  f.lines = {RawLine{.lay = 0x03}, RawLine{.lay = 0x05}};
  f.arcs = {RawArc{.lay = 0x12}};
  f.points = {RawTen{.lay = 0x27}};
  f.SetTexts({"t"}, 0x60000);
  f.texts[0].lay = 0x03;
  return f;
}

// The drawing as a conversion without the option writes it: only layer bytes change.
JwcFile Mapped(JwcFile f, const ConversionRules& rules) {
  auto map = [&](std::uint8_t& lay) { lay = static_cast<std::uint8_t>(MapLayerCode(rules, lay)); };
  map(f.vtenLay[0]);
  for (auto& l : f.lines) map(l.lay);
  for (auto& a : f.arcs) map(a.lay);
  for (auto& t : f.texts) map(t.lay);
  for (auto& p : f.points) map(p.lay);
  return f;
}

void TakeLayer(JwcFile& f, int to, int from) {
  f.layerNames[to] = f.layerNames[from];
  f.laySrch[to] = f.laySrch[from];
  f.layDisp[to] = f.layDisp[from];
}

// Group `to` takes group `from` with its scale, states and name; its write layer is `w`.
void TakeGroup(const JwcFile& read, JwcFile& f, int to, int from, int w) {
  f.groupNames[to] = read.groupNames[from];
  f.groupScales[to] = read.groupScales[from];
  f.groupSrch[to] = read.groupSrch[from];
  f.groupDisp[to] = read.groupDisp[from];
  f.groupWLay[to] = static_cast<std::uint8_t>(to * 16 + w);
}

struct Case {
  const char* name;
  std::vector<std::pair<int, int>> groupMoves;  // ByLayerGroup rules
  // Turns the drawing written without the option into the one written with it.
  std::function<void(const JwcFile& read, JwcFile& f)> carried;
  std::vector<ScaleWarning> warnings, warningsCarried;
};

const Case kCases[] = {
    {"group 0 into the empty group 9",
     {{0, 9}},
     [](const JwcFile& read, JwcFile& f) {
       for (int l : {0x0, 0x3, 0x5}) {
         TakeLayer(f, 0x90 + l, l);
         f.layerNames[l].clear();
       }
       TakeGroup(read, f, 9, 0, 3);
       f.groupNames[0].clear();  // keeps its scale
       f.block2[10] = "147";     // 0x93
     },
     {{0, 200, 9, 100}},
     {}},
    {"group 0 into group 1, which keeps its own content",
     {{0, 1}},
     [](const JwcFile&, JwcFile& f) {
       for (int l : {0x0, 0x3, 0x5}) {
         TakeLayer(f, 0x10 + l, l);
         f.layerNames[l].clear();
       }
       f.groupNames[0].clear();
     },
     {{0, 200, 1, 50}},
     {{0, 200, 1, 50}}},
    {"groups 0 and 1 swapped",
     {{0, 1}, {1, 0}},
     [](const JwcFile& read, JwcFile& f) {
       for (int l : {0x0, 0x3, 0x5}) {
         TakeLayer(f, 0x10 + l, l);
         f.layerNames[l].clear();
       }
       TakeLayer(f, 0x02, 0x12);
       f.layerNames[0x12].clear();
       TakeGroup(read, f, 1, 0, 3);
       TakeGroup(read, f, 0, 1, 0);
       f.block2[10] = "19";  // 0x13
     },
     {{0, 200, 1, 50}, {1, 50, 0, 200}},
     {}},
};

class OldCarry : public ::testing::TestWithParam<Case> {
 protected:
  Bytes Convert(const Bytes& source, bool carry, MoveReport& report) {
    testing::WriteBytes(dir.path() / "a.jwc", source);
    JwcConverter converter;
    FailureReason why;
    EXPECT_EQ(testing::ConvertToFile(converter, dir.File("a.jwc"), dir.File("b.jwc"), rules,
                                     {.carryLayerSettings = carry}, &report, &why),
              ConvertOutcome::Written)
        << DescribeFailure(why);
    return testing::ReadBytes(dir.path() / "b.jwc");
  }

  testing::TempDir dir;
  ConversionRules rules;
};

// Scales stored as Singles and as Words alike follow their content, with the names, states
// and write layers of layers and groups; the current write layer follows its group.
TEST_P(OldCarry, DrawingSettingsFollowTheirContent) {
  const Case& c = GetParam();
  rules.mode = ByLayerGroup;
  for (const auto& [from, to] : c.groupMoves) rules.groupRules[from] = {to, -1};
  for (bool singleScales : {true, false}) {
    SCOPED_TRACE(singleScales ? "Single scales" : "Word scales");
    const JwcFile read = Drawing(singleScales);
    const JwcFile plain = Mapped(read, rules);
    JwcFile carried = plain;
    c.carried(read, carried);

    MoveReport report;
    EXPECT_TRUE(Convert(read.Build(), false, report) == plain.Build()) << "without the option only layer bytes change";
    EXPECT_EQ(report.warnings, c.warnings);
    EXPECT_TRUE(Convert(read.Build(), true, report) == carried.Build());
    EXPECT_EQ(report.warnings, c.warningsCarried);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OldCarry, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

// A DOS figure keeps one scale and nothing per group: the option changes no byte, and each
// pair of groups crossed is warned of with the reason.
TEST(OldCarryFigure, SaysWhyItsScaleCannotFollow) {
  JwkFile f;
  f.block2[8] = "50";  // the figure's scale
  f.lines = {RawLine{.lay = 0x01}, RawLine{.lay = 0x02}, RawLine{.lay = 0x3A}};
  testing::TempDir dir;
  testing::WriteBytes(dir.path() / "a.jwk", f.Build());
  ConversionRules rules;
  rules.mode = ByLayerGroup;
  rules.groupRules[0] = {5, -1};
  JwkConverter converter;
  FailureReason why;

  MoveReport plain, carried;
  ASSERT_EQ(testing::ConvertToFile(converter, dir.File("a.jwk"), dir.File("plain.jwk"), rules, {}, &plain, &why),
            ConvertOutcome::Written);
  ASSERT_EQ(testing::ConvertToFile(converter, dir.File("a.jwk"), dir.File("carried.jwk"), rules,
                                   {.carryLayerSettings = true}, &carried, &why),
            ConvertOutcome::Written);
  EXPECT_TRUE(testing::ReadBytes(dir.path() / "plain.jwk") == testing::ReadBytes(dir.path() / "carried.jwk"));
  EXPECT_TRUE(plain.warnings.empty()) << "every group prints at the figure's one scale";
  ASSERT_EQ(carried.warnings, (std::vector<ScaleWarning>{{0, 50, 5, 50, false}}));
  EXPECT_EQ(en::ScaleWarningText(carried.warnings[0]),
            "moved into another group: 0 → 5 (this format keeps no scale per group, so the scale cannot move with it)");
  EXPECT_EQ(ja::ScaleWarningText(carried.warnings[0]),
            u"別のグループへ移動：0 → 5（この形式はグループごとの縮尺を持たないため、縮尺は一緒に移動できません）");
}

}  // namespace
}  // namespace stratomat
