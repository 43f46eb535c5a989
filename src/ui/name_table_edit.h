#pragma once

#include <string>

#include "rules/name_rules.h"

// The edits a table editor makes to a table of name rules. A rule is addressed by its
// kind and its place among the rules of that kind, which is the order they are tried in.
namespace stratomat {

enum class NameRuleKind { Layer, Group, Default };

// Each answers false, changing nothing, when there is no such rule or the move would leave
// the rules of its kind.
bool RemoveNameRule(NameRuleTable& table, NameRuleKind kind, int index);
bool MoveNameRule(NameRuleTable& table, NameRuleKind kind, int index, int by);
// For a group rule only group counts; both must be 0..15.
bool SetNameRuleTarget(NameRuleTable& table, NameRuleKind kind, int index, int group, int layer);

// A layer rule tried after all others: the pattern in any group, to the target.
bool AddLayerNameRule(NameRuleTable& table, const std::u16string& pattern, int group, int layer);

}  // namespace stratomat
