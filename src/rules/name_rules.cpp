/*
 * Compiles a file's name rule table into by-group-and-layer conversion rules. For each of the 256
 * layer codes it takes that file's layer and group names and looks for the first layer rule that
 * fits, then the first group rule, then the default. It records the target, which rule matched and
 * on what line, and any new names and scales the targets take. Names are compared after trimming
 * blanks, with wildcards.
 */
#include "rules/name_rules.h"

#include "util/wildcard.h"

namespace stratomat {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; }

// A single hexadecimal digit always reads as a group number, so such a scope never matches by
// name.
std::optional<int> GroupNumber(const std::u16string& scope) {
  if (scope.size() != 1) return std::nullopt;
  const char16_t c = scope[0];
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return std::nullopt;
}

// Missing entries read as an empty name.
const std::u16string& NameAt(const std::vector<std::u16string>& names, std::size_t i) {
  static const std::u16string kUnnamed;
  return i < names.size() ? names[i] : kUnnamed;
}

bool InScope(const std::u16string& scope, int group, const std::u16string& groupName) {
  if (scope.empty()) return true;
  if (std::optional<int> number = GroupNumber(scope)) return *number == group;
  return NameMatches(scope, groupName);
}

bool ValidTarget(const LayerTarget& t) { return t.lgrp >= 0 && t.lgrp < 16 && t.lay >= 0 && t.lay < 16; }

}  // namespace

std::u16string CleanName(const std::u16string& name) {
  std::size_t begin = 0, end = name.size();
  while (end > begin && IsBlank(name[end - 1])) --end;
  while (begin < end && IsBlank(name[begin])) ++begin;
  return name.substr(begin, end - begin);
}

bool NameMatches(const std::u16string& pattern, const std::u16string& name) {
  return WildcardMatch(CleanName(pattern), CleanName(name));
}

CompiledNameRules CompileNameRules(const NameRuleTable& table, const LayerNaming& naming) {
  CompiledNameRules compiled;
  compiled.rules.mode = ByGroupAndLayer;
  for (int code = 0; code < 256; ++code) {
    const int group = code / 16;
    const std::u16string& layerName = NameAt(naming.layerNames, code);
    const std::u16string& groupName = NameAt(naming.groupNames, group);
    NameMatch& match = compiled.matches[code];
    LayerTarget target;
    // The loop condition stops at the first match. Rules whose target is outside 0..15, or whose
    // scope rejects the group, are skipped.
    for (std::size_t r = 0; r < table.layers.size() && match.by == NameMatch::None; ++r) {
      const LayerNameRule& rule = table.layers[r];
      if (!ValidTarget(rule.target) || !InScope(rule.groupScope, group, groupName)) continue;
      if (!NameMatches(rule.pattern, layerName)) continue;
      match = {NameMatch::LayerRule, static_cast<int>(r), rule.line};
      target = rule.target;
      // A new name is filed under the target code. When several codes go to one target, the name
      // from the last code's rule stands.
      if (!rule.newName.empty()) compiled.layerNamesAfter[target.lgrp * 16 + target.lay] = rule.newName;
    }
    for (std::size_t r = 0; r < table.groups.size() && match.by == NameMatch::None; ++r) {
      const GroupNameRule& rule = table.groups[r];
      if (rule.targetGroup < 0 || rule.targetGroup > 15 || !NameMatches(rule.pattern, groupName)) continue;
      match = {NameMatch::GroupRule, static_cast<int>(r), rule.line};
      // The layer keeps its number: under a rule to group 2, code 0x37 goes to 0x27.
      target = {rule.targetGroup, code % 16};
      if (!rule.newName.empty()) compiled.groupNamesAfter[rule.targetGroup] = rule.newName;
      if (rule.scale) compiled.groupScalesAfter[rule.targetGroup] = rule.scale;
    }
    if (match.by == NameMatch::None && table.defaultTarget && ValidTarget(*table.defaultTarget)) {
      match = {NameMatch::Default, -1, table.defaultLine};
      target = *table.defaultTarget;
    }
    // A code that no rule takes stores {-1, -1}, which MapLayerCode treats as no change.
    compiled.rules.pairRules[code] = target;
  }
  return compiled;
}

}  // namespace stratomat
