#include "ui/rule_grid.h"

#include <algorithm>

namespace stratomat {
namespace {

int ValidMode(int mode) { return mode >= 0 && mode < kModeCount ? mode : AllLayers; }
int ValidValue(int value) { return value >= -1 && value <= 15 ? value : -1; }
int ValidGroup(int group) { return std::clamp(group, 0, 15); }

}  // namespace

int RowCount(int mode) { return ValidMode(mode) == AllLayers ? 1 : 16; }

std::u16string RowLabel(int mode, int row) {
  switch (ValidMode(mode)) {
    case ByLayerGroup:
      return u"レイヤＧ[" + RuleValueText(row) + u"]→";
    case ByLayer:
    case ByGroupAndLayer:
      return u"レイヤ（" + RuleValueText(row) + u"）→";
    default:
      return u"";
  }
}

std::u16string SelectorLabel(TargetField field) {
  return field == TargetField::Group ? u"レイヤグループ：" : u"レイヤ：";
}

std::u16string ColumnHeading(TargetField field) { return field == TargetField::Group ? u"グループ" : u"レイヤ"; }

std::u16string PairGroupLabel() { return u"レイヤグループの指定："; }

std::u16string PairGroupTip() { return u"下の表に表示するレイヤグループ"; }

std::u16string SelectorTip(int mode, int row, TargetField field) {
  std::u16string source;
  switch (ValidMode(mode)) {
    case ByLayerGroup:
      source = u"レイヤグループ" + RuleValueText(row) + u"の図形";
      break;
    case ByLayer:
      source = u"各グループのレイヤ" + RuleValueText(row) + u"の図形";
      break;
    case ByGroupAndLayer:
      source = u"指定したレイヤグループのレイヤ" + RuleValueText(row) + u"の図形";
      break;
    default:
      source = u"すべての図形";
      break;
  }
  const std::u16string what = field == TargetField::Group ? u"レイヤグループ" : u"レイヤ";
  return source + u"を移す" + what + u"。「無」は変えません。値を選ぶとこの変換方法が選ばれます。";
}

const std::vector<std::u16string>& ValueItems() {
  static const std::vector<std::u16string> items = [] {
    std::vector<std::u16string> v;
    for (int value = -1; value < 16; ++value) v.push_back(RuleValueText(value));
    return v;
  }();
  return items;
}

const std::vector<std::u16string>& GroupItems() {
  static const std::vector<std::u16string> items(ValueItems().begin() + 1, ValueItems().end());
  return items;
}

LayerTarget& TargetOf(ConversionRules& rules, int mode, int row, int pairGroup) {
  const int r = std::clamp(row, 0, 15);
  switch (ValidMode(mode)) {
    case ByLayerGroup:
      return rules.groupRules[r];
    case ByLayer:
      return rules.layerRules[r];
    case ByGroupAndLayer:
      return rules.pairRules[ValidGroup(pairGroup) * 16 + r];
    default:
      return rules.allRule;
  }
}

const LayerTarget& TargetOf(const ConversionRules& rules, int mode, int row, int pairGroup) {
  return TargetOf(const_cast<ConversionRules&>(rules), mode, row, pairGroup);
}

int RuleNumberIndex(int mode, int row, int pairGroup, TargetField field) {
  // Found by address, so the grid and the file's order cannot drift apart.
  ConversionRules rules;
  LayerTarget& target = TargetOf(rules, mode, row, pairGroup);
  const std::int32_t* wanted = field == TargetField::Group ? &target.lgrp : &target.lay;
  const auto numbers = RuleNumbers(rules);
  return static_cast<int>(std::find(numbers.begin(), numbers.end(), wanted) - numbers.begin());
}

void RuleEditor::Show(const ConversionRules& rules) {
  rules_ = rules;
  auto numbers = RuleNumbers(rules_);
  for (std::size_t i = 1; i < numbers.size(); ++i) *numbers[i] = ValidValue(*numbers[i]);
  rules_.mode = ValidMode(rules_.mode);
  pairGroup_ = 0;
}

void RuleEditor::SelectMode(int mode) { rules_.mode = ValidMode(mode); }

void RuleEditor::ShowPairGroup(int group) { pairGroup_ = ValidGroup(group); }

int RuleEditor::SelectorItem(int mode, int row, TargetField field) const {
  const LayerTarget& target = TargetOf(rules_, mode, row, pairGroup_);
  return (field == TargetField::Group ? target.lgrp : target.lay) + 1;
}

void RuleEditor::ChooseItem(int mode, int row, TargetField field, int item) {
  LayerTarget& target = TargetOf(rules_, mode, row, pairGroup_);
  (field == TargetField::Group ? target.lgrp : target.lay) = ValidValue(item - 1);
  SelectMode(mode);
}

void RuleEditor::Reset() {
  const int mode = rules_.mode;
  rules_ = ConversionRules{};
  rules_.mode = mode;
  pairGroup_ = 0;
}

}  // namespace stratomat
