/*
 * Tests the rule grid's numbering and texts, and RuleEditor. RuleNumberIndex gives each selector
 * of each mode a distinct slot in the flat list that RuleNumbers returns, with slot 0 left for the
 * mode. RuleEditor edits ConversionRules through item choices and shows one pair group at a time.
 */
#include "ui/rule_grid.h"

#include <gtest/gtest.h>

#include <set>

#include "support/test_support.h"

namespace stratomat {
namespace {

TEST(RuleGridTest, EverySelectorEditsItsOwnRuleAndTheGridMatchesTheFilesOrder) {
  // Every selector of the grid, the 1:1 rows of every group included.
  std::set<int> indexes;
  for (int mode = 0; mode < kModeCount; ++mode) {
    for (int row = 0; row < RowCount(mode); ++row) {
      for (const TargetField field : {TargetField::Group, TargetField::Layer}) {
        // Only ByGroupAndLayer repeats its rows for each of the 16 groups.
        for (int group = 0; group < (mode == ByGroupAndLayer ? 16 : 1); ++group) {
          indexes.insert(RuleNumberIndex(mode, row, group, field));
        }
      }
    }
  }
  EXPECT_EQ(indexes.size(), static_cast<std::size_t>(kRuleNumberCount - 1)) << "each rule once, the mode aside";
  EXPECT_EQ(*indexes.begin(), 1);
  EXPECT_EQ(RuleNumberIndex(AllLayers, 0, 0, TargetField::Layer), 2);
  // ByLayerGroup's slots start at 3, two per row, so row 15's layer slot is 3 + 2 * 15 + 1 = 34,
  // and ByLayer starts at 35.
  EXPECT_EQ(RuleNumberIndex(ByLayerGroup, 15, 0, TargetField::Layer), 34);
  EXPECT_EQ(RuleNumberIndex(ByLayer, 0, 0, TargetField::Group), 35);
  // Pair rows are indexed by group * 16 + row, here 0x23, with the group and layer slots side by
  // side.
  EXPECT_EQ(RuleNumberIndex(ByGroupAndLayer, 3, 2, TargetField::Layer), 67 + 2 * 0x23 + 1);

  ConversionRules rules;
  TargetOf(rules, ByGroupAndLayer, 3, 2).lay = 5;
  EXPECT_EQ(rules.pairRules[0x23].lay, 5);
  // RuleNumbers hands out pointers into the same rules, so the value written through TargetOf
  // reads back at that slot.
  EXPECT_EQ(*RuleNumbers(rules)[RuleNumberIndex(ByGroupAndLayer, 3, 2, TargetField::Layer)], 5);
}

TEST(RuleGridTest, LabelsItemsAndTipsAreTheDialogsOwn) {
  EXPECT_EQ(RowLabel(ByLayerGroup, 0xA), u"レイヤＧ[Ａ]→");
  EXPECT_EQ(RowLabel(ByGroupAndLayer, 15), u"レイヤ（Ｆ）→");
  EXPECT_EQ(RowLabel(AllLayers, 0), u"");
  EXPECT_EQ(ValueItems().size(), 17u);
  EXPECT_EQ(ValueItems().front(), u"無");
  EXPECT_EQ(GroupItems().front(), u"０");
  EXPECT_EQ(ColumnHeading(TargetField::Group), u"グループ");
  EXPECT_EQ(ColumnHeading(TargetField::Layer), u"レイヤ");
  EXPECT_NE(SelectorTip(ByLayer, 4, TargetField::Layer).find(u"レイヤ４"), std::u16string::npos);
}

TEST(RuleEditorTest, AValueChosenInAModesTableSelectsThatMode) {
  RuleEditor editor;
  editor.Show(ConversionRules{});
  EXPECT_TRUE(RulesMoveNothing(editor.Rules()));
  // Item 6 is value 5, since item 0 is none (-1); a choice in a mode's table also selects that
  // mode.
  editor.ChooseItem(ByLayer, 2, TargetField::Layer, 6);
  EXPECT_EQ(editor.Mode(), ByLayer);
  EXPECT_EQ(editor.Rules().layerRules[2], (LayerTarget{-1, 5}));
  EXPECT_FALSE(RulesMoveNothing(editor.Rules()));
  editor.SelectMode(AllLayers);
  EXPECT_TRUE(RulesMoveNothing(editor.Rules())) << "the table stays; the selected mode moves nothing";
}

TEST(RuleEditorTest, ThePairBlockShowsOneGroupAtATimeAndResetKeepsTheMode) {
  ConversionRules damaged;
  // Mode 9 is outside the known modes and is shown as AllLayers.
  damaged.mode = 9;
  damaged.pairRules[0x5A] = {16, 2};
  RuleEditor editor;
  editor.Show(damaged);
  EXPECT_EQ(editor.Mode(), AllLayers);
  editor.ShowPairGroup(5);
  // The stored group 16 is out of range and shows as item 0, while layer 2 shows as item 3.
  EXPECT_EQ(editor.SelectorItem(ByGroupAndLayer, 0xA, TargetField::Group), 0) << "outside -1..15: no change";
  EXPECT_EQ(editor.SelectorItem(ByGroupAndLayer, 0xA, TargetField::Layer), 3);
  editor.ChooseItem(ByGroupAndLayer, 1, TargetField::Group, 16);
  // Rows belong to the shown pair group, so row 1 on group 5 is pair 0x51, and item 16 stores
  // group 15; group 0's row 1 stays untouched.
  EXPECT_EQ(editor.Rules().pairRules[0x51].lgrp, 15);
  editor.ShowPairGroup(0);
  EXPECT_EQ(editor.SelectorItem(ByGroupAndLayer, 1, TargetField::Group), 0);

  editor.ShowPairGroup(5);
  // Reset clears every rule and returns to pair group 0 but keeps the selected mode.
  editor.Reset();
  EXPECT_EQ(editor.PairGroup(), 0);
  EXPECT_EQ(editor.Mode(), ByGroupAndLayer);
  ConversionRules expected;
  expected.mode = ByGroupAndLayer;
  EXPECT_EQ(editor.Rules(), expected);
}

}  // namespace
}  // namespace stratomat
