/*
 * Checks MapLayerCode, which sends a group/layer code (group × 16 + layer) through the one rule
 * table that the mode of a ConversionRules object picks. Each rule names a target group and layer,
 * and -1 keeps that part of the source. The cases show that unknown modes and out-of-range targets
 * leave a code alone, that a source is clamped into 0..255 first, and that a mapped code is not
 * mapped again. The word and byte wrappers, the dialog text of rule values, the reset and the flat
 * field order from RuleNumbers are checked too.
 */
#include "rules/conversion_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace stratomat {
namespace {

// Puts the group in the high nibble: Code(2, 0xA) is 0x2A, the same index pairRules uses.
int Code(int group, int layer) { return group * 16 + layer; }

// Default rules must give back every one of the 256 codes in each mode from -1 to 4; the bad-mode
// case below shows that 4 picks no table.
TEST(ConversionRules, DefaultsChangeNothingInEveryMode) {
  ConversionRules rules;
  for (int mode = -1; mode <= 4; ++mode) {
    rules.mode = mode;
    for (int c = 0; c < 256; ++c) ASSERT_EQ(MapLayerCode(rules, c), c) << mode;
  }
}

TEST(ConversionRules, WorkedExamples) {
  struct Case {
    const char* name;
    void (*setup)(ConversionRules&);
    int source;
    int result;
  } cases[] = {
      {"all (2,-1)",
       [](ConversionRules& r) {
         // -1 keeps the source's layer, so (7,3) becomes (2,3).
         r.allRule = {2, -1};
       },
       Code(7, 3), Code(2, 3)},
      {"all (-1,0)",
       [](ConversionRules& r) {
         r.allRule = {-1, 0};
       },
       Code(7, 3), Code(7, 0)},
      {"group 3",
       [](ConversionRules& r) {
         r.mode = ByLayerGroup;
         // Only the rule of the source's own group applies, so the group 4 case below stays as it
         // is.
         r.groupRules[3] = {-1, 5};
       },
       Code(3, 0xC), Code(3, 5)},
      {"group 4",
       [](ConversionRules& r) {
         r.mode = ByLayerGroup;
         r.groupRules[3] = {-1, 5};
       },
       Code(4, 0xC), Code(4, 0xC)},
      {"layer 0",
       [](ConversionRules& r) {
         r.mode = ByLayer;
         // Layer rules are chosen by the source layer alone: (9,0) takes layer 0's rule and goes
         // to (1,F).
         r.layerRules[0] = {1, 0xF};
       },
       Code(9, 0), Code(1, 0xF)},
      {"pair 2A",
       [](ConversionRules& r) {
         r.mode = ByGroupAndLayer;
         // Pair rules are indexed by the whole code, so 0x2A matches and 0x2B does not.
         r.pairRules[0x2A] = {0xB, -1};
       },
       Code(2, 0xA), Code(0xB, 0xA)},
      {"pair 2B",
       [](ConversionRules& r) {
         r.mode = ByGroupAndLayer;
         r.pairRules[0x2A] = {0xB, -1};
       },
       Code(2, 0xB), Code(2, 0xB)},
      {"all (0,0)",
       [](ConversionRules& r) {
         // A target of 0 is a real value, not "unset": (F,F) goes to code 0.
         r.allRule = {0, 0};
       },
       Code(0xF, 0xF), 0},
      {"out of range",
       [](ConversionRules& r) {
         // Targets outside -1..15 are not clamped; the code stays as it is.
         r.allRule = {20, -3};
       },
       Code(5, 6), Code(5, 6)},
      {"bad mode",
       [](ConversionRules& r) {
         r.mode = 4;
         r.allRule = {0, 0};
       },
       Code(5, 6), Code(5, 6)},
      {"clamp low",
       [](ConversionRules& r) {
         // -5 is clamped to code 0 first, so group 0 is kept and the layer becomes 1.
         r.allRule = {-1, 1};
       },
       -5, Code(0, 1)},
      {"clamp high",
       [](ConversionRules& r) {
         // 300 is clamped to 255, i.e. (F,F); the group becomes 1 and layer F is kept.
         r.allRule = {1, -1};
       },
       300, Code(1, 0xF)},
      {"group mode ignores other tables",
       [](ConversionRules& r) {
         // In group mode, allRule, layerRules and pairRules are ignored even when every entry is
         // filled.
         r.mode = ByLayerGroup;
         r.allRule = {1, 1};
         r.layerRules.fill({2, 2});
         r.pairRules.fill({3, 3});
       },
       Code(6, 7), Code(6, 7)},
  };
  for (const Case& c : cases) {
    ConversionRules rules;
    c.setup(rules);
    EXPECT_EQ(MapLayerCode(rules, c.source), c.result) << c.name;
  }
}

// Group 1 maps to 2 and group 2 maps to 3, yet (1,4) stops at (2,4): each code takes one rule
// only.
TEST(ConversionRules, RulesNeverChain) {
  ConversionRules rules;
  rules.mode = ByLayerGroup;
  rules.groupRules[1] = {2, -1};
  rules.groupRules[2] = {3, -1};
  EXPECT_EQ(MapLayerCode(rules, Code(1, 4)), Code(2, 4));
}

TEST(ConversionRules, LayerWordsAndBytes) {
  ConversionRules rules;
  std::uint16_t layer = 3, group = 2;
  MapLayerWords(rules, layer, group);
  EXPECT_EQ(layer, 3);
  EXPECT_EQ(group, 2);
  // The words are combined as group × 16 + layer, so layer 17 in group 0 is code 17 and comes back
  // as group 1, layer 1.
  layer = 17, group = 0;
  MapLayerWords(rules, layer, group);
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(group, 1);
  // Group 300 gives 4800, which clamps to 255 and splits into 15 and 15; 0xFFFF words end the same
  // way.
  layer = 0, group = 300;
  MapLayerWords(rules, layer, group);
  EXPECT_EQ(layer, 15);
  EXPECT_EQ(group, 15);
  layer = 0xFFFF, group = 0xFFFF;
  MapLayerWords(rules, layer, group);
  EXPECT_EQ(layer, 15);
  EXPECT_EQ(group, 15);

  // The byte is read as a code: 0x3A is group 3, layer A, so {-1, 0} gives 0x30 and {F, 0} gives
  // 0xF0.
  rules.mode = ByLayerGroup;
  rules.groupRules[3] = {-1, 0};
  std::uint8_t lay = 0x3A;
  MapLayerByte(rules, lay);
  EXPECT_EQ(lay, 0x30);
  rules.groupRules[3] = {0xF, 0};
  lay = 0x3A;
  MapLayerByte(rules, lay);
  EXPECT_EQ(lay, 0xF0);
}

// Values 0 to 15 show as one full-width hex digit; -1 and 16 share the same other mark. The reset
// must bring mode and all tables back to the default state.
TEST(ConversionRules, DialogNotation) {
  EXPECT_EQ(RuleValueText(-1), u"無");
  EXPECT_EQ(RuleValueText(0), u"０");
  EXPECT_EQ(RuleValueText(10), u"Ａ");
  EXPECT_EQ(RuleValueText(15), u"Ｆ");
  EXPECT_EQ(RuleValueText(16), u"無");
  ConversionRules rules;
  rules.mode = ByLayer;
  rules.pairRules[5] = {1, 1};
  ResetConversionRules(rules);
  EXPECT_EQ(rules, ConversionRules{});
}

// The pointers follow this order: mode, allRule group and then layer, 16 group rules, 16 layer
// rules, then 256 pair rules, each rule group before layer. The set check shows that no field
// appears twice.
TEST(RuleNumbers, EveryFieldOnceInTheSettingsFilesOrder) {
  ConversionRules rules;
  const auto numbers = RuleNumbers(rules);
  EXPECT_EQ(numbers[0], &rules.mode);
  EXPECT_EQ(numbers[2], &rules.allRule.lay);
  EXPECT_EQ(numbers[3], &rules.groupRules[0].lgrp);
  EXPECT_EQ(numbers[66], &rules.layerRules[15].lay);
  EXPECT_EQ(numbers[67], &rules.pairRules[0].lgrp);
  EXPECT_EQ(numbers[kRuleNumberCount - 1], &rules.pairRules[255].lay);
  std::set<const std::int32_t*> distinct(numbers.begin(), numbers.end());
  EXPECT_EQ(distinct.size(), numbers.size());
}

}  // namespace
}  // namespace stratomat
