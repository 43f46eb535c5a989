#include "ui/name_table_edit.h"

#include <utility>

namespace stratomat {
namespace {

bool InRange(int value) { return value >= 0 && value <= 15; }

template <class Rule>
bool Valid(const std::vector<Rule>& rules, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < rules.size();
}

template <class Rule>
bool Remove(std::vector<Rule>& rules, int index) {
  if (!Valid(rules, index)) return false;
  rules.erase(rules.begin() + index);
  return true;
}

template <class Rule>
bool Move(std::vector<Rule>& rules, int index, int by) {
  if (!Valid(rules, index) || !Valid(rules, index + by)) return false;
  Rule moved = std::move(rules[index]);
  rules.erase(rules.begin() + index);
  rules.insert(rules.begin() + index + by, std::move(moved));
  return true;
}

}  // namespace

bool RemoveNameRule(NameRuleTable& table, NameRuleKind kind, int index) {
  switch (kind) {
    case NameRuleKind::Layer:
      return Remove(table.layers, index);
    case NameRuleKind::Group:
      return Remove(table.groups, index);
    case NameRuleKind::Default:
      if (index != 0 || !table.defaultTarget) return false;
      table.defaultTarget.reset();
      return true;
  }
  return false;
}

bool MoveNameRule(NameRuleTable& table, NameRuleKind kind, int index, int by) {
  switch (kind) {
    case NameRuleKind::Layer:
      return Move(table.layers, index, by);
    case NameRuleKind::Group:
      return Move(table.groups, index, by);
    case NameRuleKind::Default:
      return false;
  }
  return false;
}

bool SetNameRuleTarget(NameRuleTable& table, NameRuleKind kind, int index, int group, int layer) {
  if (!InRange(group) || (kind != NameRuleKind::Group && !InRange(layer))) return false;
  switch (kind) {
    case NameRuleKind::Layer:
      if (!Valid(table.layers, index)) return false;
      table.layers[index].target = {group, layer};
      return true;
    case NameRuleKind::Group:
      if (!Valid(table.groups, index)) return false;
      table.groups[index].targetGroup = group;
      return true;
    case NameRuleKind::Default:
      if (index != 0 || !table.defaultTarget) return false;
      table.defaultTarget = LayerTarget{group, layer};
      return true;
  }
  return false;
}

bool AddLayerNameRule(NameRuleTable& table, const std::u16string& pattern, int group, int layer) {
  if (!InRange(group) || !InRange(layer)) return false;
  table.layers.push_back({u"", CleanName(pattern), {group, layer}, u"", 0});
  return true;
}

}  // namespace stratomat
