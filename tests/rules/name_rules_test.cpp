/*
 * Tests that CompileNameRules turns a table of name patterns into a 256-entry target table,
 * indexed by code = group * 16 + layer, in the group-and-layer mode. For each code it also records
 * which kind of rule matched and on which table line. Naming builds the layer and group names a
 * drawing carries. Each test compiles one table against one naming, then checks the targets, match
 * kinds and lines, and the names and scales the output gets.
 */
#include "rules/name_rules.h"

#include <gtest/gtest.h>

namespace stratomat {
namespace {

// A naming with the given names at layer codes (group * 16 + layer) and groups.
LayerNaming Naming(std::initializer_list<std::pair<int, std::u16string>> layers,
                   std::initializer_list<std::pair<int, std::u16string>> groups = {}) {
  // Sixteen groups of sixteen layers give 256 layer names, plus 16 group names, all empty until
  // set; an empty name is an unnamed layer or group.
  LayerNaming naming{std::vector<std::u16string>(256), std::vector<std::u16string>(16)};
  for (const auto& [code, name] : layers) naming.layerNames[code] = name;
  for (const auto& [group, name] : groups) naming.groupNames[group] = name;
  return naming;
}

TEST(NameRules, NamesNotNumbersDecideWhereEachDrawingsLayersGo) {
  NameRuleTable table;
  table.layers = {{u"", u"寸法", {0, 3}, u"", 2}, {u"", u"通り芯", {0, 1}, u"", 3}};
  // Two partners number the same names differently.
  const LayerNaming first = Naming({{0x0F, u"寸法"}, {0x12, u"通り芯"}});
  // The same two names sit at other codes and are padded with ASCII and ideographic spaces; the
  // loop expects the same targets, so padding must not stop a match.
  const LayerNaming second = Naming({{0x28, u" 寸法 "}, {0x00, u"\u3000通り芯\u3000"}});
  for (const LayerNaming& naming : {first, second}) {
    const CompiledNameRules compiled = CompileNameRules(table, naming);
    EXPECT_EQ(compiled.rules.mode, ByGroupAndLayer);
    for (int code = 0; code < 256; ++code) {
      const LayerTarget target = compiled.rules.pairRules[code];
      // No rule here has an empty pattern and no default is set, so an unnamed code matches
      // nothing and keeps {-1, -1}.
      if (naming.layerNames[code].empty()) {
        EXPECT_EQ(target, (LayerTarget{-1, -1})) << code;  // nothing matched: it stays
        EXPECT_EQ(compiled.matches[code].by, NameMatch::None);
      } else {
        // For example, in the second naming code 0x28 (group 2, layer 8) holds " 寸法 ". Cleaned,
        // that is 寸法, so it goes to {0, 3} whatever its number.
        EXPECT_EQ(target, (CleanName(naming.layerNames[code]) == u"寸法" ? LayerTarget{0, 3} : LayerTarget{0, 1}));
        EXPECT_EQ(compiled.matches[code].by, NameMatch::LayerRule);
      }
    }
  }
}

TEST(NameRules, PatternsScopesAndTheFirstMatch) {
  struct Case {
    const char* what;
    std::vector<LayerNameRule> rules;
    LayerNaming naming;
    int code;
    LayerTarget expected;
    int line;
  };
  const Case cases[] = {
      {"star", {{u"", u"寸法*", {1, 1}, u"", 5}}, Naming({{0x23, u"寸法線"}}), 0x23, {1, 1}, 5},
      {"question mark is one character", {{u"", u"壁?", {1, 2}, u"", 5}}, Naming({{0x23, u"壁"}}), 0x23, {-1, -1}, 0},
      {"question mark", {{u"", u"壁?", {1, 2}, u"", 5}}, Naming({{0x23, u"壁1"}}), 0x23, {1, 2}, 5},
      {"exact is exact", {{u"", u"壁", {1, 2}, u"", 5}}, Naming({{0x23, u"壁1"}}), 0x23, {-1, -1}, 0},
      {"group number", {{u"2", u"壁", {1, 2}, u"", 5}}, Naming({{0x23, u"壁"}, {0x33, u"壁"}}), 0x33, {-1, -1}, 0},
      {"group number hex", {{u"a", u"壁", {1, 2}, u"", 5}}, Naming({{0xA3, u"壁"}}), 0xA3, {1, 2}, 5},
      {"group name",
       {{u"平面図", u"寸法", {4, 4}, u"", 5}},
       Naming({{0x23, u"寸法"}}, {{2, u"平面図"}}),
       0x23,
       {4, 4},
       5},
      {"other group name",
       {{u"平面図", u"寸法", {4, 4}, u"", 5}},
       Naming({{0x33, u"寸法"}}, {{2, u"平面図"}}),
       0x33,
       {-1, -1},
       0},
      {"first match decides",
       {{u"", u"寸*", {1, 1}, u"", 5}, {u"", u"寸法", {2, 2}, u"", 6}},
       Naming({{0x23, u"寸法"}}),
       0x23,
       {1, 1},
       5},
      {"unnamed layers by an empty pattern", {{u"", u"", {7, 7}, u"", 9}}, Naming({}), 0x45, {7, 7}, 9},
  };
  for (const Case& c : cases) {
    NameRuleTable table;
    table.layers = c.rules;
    const CompiledNameRules compiled = CompileNameRules(table, c.naming);
    EXPECT_EQ(compiled.rules.pairRules[c.code], c.expected) << c.what;
    EXPECT_EQ(compiled.matches[c.code].line, c.line) << c.what;
  }
}

TEST(NameRules, GroupRulesThenTheDefaultAndTheNewNames) {
  NameRuleTable table;
  table.layers = {{u"", u"文字", {0, 9}, u"注記", 2}};
  table.groups = {{u"立面*", 5, u"立面図", 50.0, 3}};
  table.defaultTarget = LayerTarget{15, 15};
  table.defaultLine = 4;
  const CompiledNameRules compiled = CompileNameRules(table, Naming({{0x32, u"文字"}, {0x37, u"壁"}}, {{3, u"立面A"}}));
  EXPECT_EQ(compiled.rules.pairRules[0x32], (LayerTarget{0, 9}));  // a layer rule before its group's
  // 0x37 is group 3, layer 7. Group 3 is named 立面A and matches 立面*, so the line goes to group 5
  // and keeps layer 7: {5, 7}.
  EXPECT_EQ(compiled.rules.pairRules[0x37], (LayerTarget{5, 7}));  // the same layer of the target group
  EXPECT_EQ(compiled.matches[0x37].by, NameMatch::GroupRule);
  // 0x11 has no layer name and group 1 has no name, so neither rule matches and the default
  // decides.
  EXPECT_EQ(compiled.rules.pairRules[0x11], (LayerTarget{15, 15}));
  EXPECT_EQ(compiled.matches[0x11].by, NameMatch::Default);
  EXPECT_EQ(compiled.matches[0x11].line, 4);
  // The layer rule's new name lands at its target code {0, 9}, that is 0 * 16 + 9 = 0x09.
  EXPECT_EQ(compiled.layerNamesAfter[0x09], u"注記");
  EXPECT_EQ(compiled.groupNamesAfter[5], u"立面図");
  EXPECT_EQ(compiled.groupScalesAfter[5], 50.0);
  // Group 3 is only a source, so it gets no scale; only the rule's target group 5 gets one.
  EXPECT_FALSE(compiled.groupScalesAfter[3].has_value());
}

}  // namespace
}  // namespace stratomat
