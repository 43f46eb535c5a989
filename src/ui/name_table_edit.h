#pragma once

#include <string>

#include "rules/name_rules.h"
#include "ui/name_table.h"

// The page's edits of a table of name rules, made by the window's table editor. A rule is
// addressed by its kind and its place among the rules of that kind, which is the order
// they are tried in.
namespace stratomat {

// Each answers false, changing nothing, when there is no such rule, the move would leave
// the rules of its kind, or the table would not be whole afterwards.
[[nodiscard]] bool RemoveNameRule(NameRuleTable& table, NameRowKind kind, int index);
[[nodiscard]] bool MoveNameRule(NameRuleTable& table, NameRowKind kind, int index, int by);
// For a group rule only group counts; both must be 0..15.
[[nodiscard]] bool SetNameRuleTarget(NameRuleTable& table, NameRowKind kind, int index, int group, int layer);

// A layer rule tried after all others: the pattern in any group, to the target.
[[nodiscard]] bool AddLayerNameRule(NameRuleTable& table, const std::u16string& pattern, int group, int layer);

}  // namespace stratomat
