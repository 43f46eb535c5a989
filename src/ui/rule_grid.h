#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/conversion_rules.h"

namespace stratomat {

// The settings dialog's grid: for each of the four modes a block of rows, each row a
// group selector and a layer selector that edit one target of the mode's table. The
// 1:1 block shows the sixteen layers of one group at a time.
inline constexpr int kModeCount = 4;

enum class TargetField { Group, Layer };

// 1 for AllLayers, 16 for the others.
int RowCount(int mode);

// The label before a row's selectors: "レイヤＧ[３]→", "レイヤ（Ａ）→"; empty for
// the one row of AllLayers, whose selectors carry their own labels.
std::u16string RowLabel(int mode, int row);

// The label of a selector where the row has none of its own ("レイヤグループ："), and
// the column headings above the rows ("グループ", "レイヤ").
std::u16string SelectorLabel(TargetField field);
std::u16string ColumnHeading(TargetField field);
// "レイヤグループの指定：", before the selector of the 1:1 block's shown group, and
// that selector's tooltip.
std::u16string PairGroupLabel();
std::u16string PairGroupTip();

// A selector's tooltip: what choosing a value in it does.
std::u16string SelectorTip(int mode, int row, TargetField field);

// The items of a value selector ("無", "０" … "Ｆ"; item = value + 1) and of the 1:1
// block's group selector ("０" … "Ｆ").
const std::vector<std::u16string>& ValueItems();
const std::vector<std::u16string>& GroupItems();

// The target a row edits; pairGroup matters only for ByGroupAndLayer.
LayerTarget& TargetOf(ConversionRules& rules, int mode, int row, int pairGroup);
const LayerTarget& TargetOf(const ConversionRules& rules, int mode, int row, int pairGroup);

// Where that field lies among the rule numbers (RuleNumbers order), for the page.
int RuleNumberIndex(int mode, int row, int pairGroup, TargetField field);

// The dialog's working copy of the rules while it is open. Windows show what it holds
// and pass on what the user chooses; only OK takes Rules() back.
class RuleEditor {
 public:
  // Takes rules as the dialog shows them: a mode outside 0..3 becomes AllLayers and a
  // field outside -1..15 becomes -1; the 1:1 block shows group 0.
  void Show(const ConversionRules& rules);
  const ConversionRules& Rules() const { return rules_; }

  int Mode() const { return rules_.mode; }
  void SelectMode(int mode);

  int PairGroup() const { return pairGroup_; }
  void ShowPairGroup(int group);

  // The item a value selector shows (0 "無" … 16 "Ｆ").
  int SelectorItem(int mode, int row, TargetField field) const;
  // A value chosen in a selector also selects the selector's mode: a rule set in a
  // mode that is not the selected one would otherwise be silently ignored.
  void ChooseItem(int mode, int row, TargetField field, int item);

  // Every target to "no change" and the 1:1 block back to group 0; the mode stays.
  void Reset();

 private:
  ConversionRules rules_;
  int pairGroup_ = 0;
};

}  // namespace stratomat
