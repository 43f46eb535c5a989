#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rules/conversion_rules.h"

// Rules that follow what a drawing calls its layers, not their numbers: each file's own
// names decide where its entities go, so drawings that number one name differently all
// end with it on one target.
namespace stratomat {

// A layer rule: layers whose name matches the pattern (in a group the scope admits) go
// to the target, optionally under a new name.
struct LayerNameRule {
  // Empty: any group; one digit 0-9 or A-F: that group number; else a group name
  // pattern.
  std::u16string groupScope;
  std::u16string pattern;  // "*" any run of characters, "?" any one; else exact
  LayerTarget target;      // both 0..15
  std::u16string newName;  // empty: the layer keeps the name it carries
  int line = 0;            // in the table's file, for reports
};

// A group rule: every layer of a group whose name matches goes to the same layer of the
// target group, which may take a new name and scale.
struct GroupNameRule {
  std::u16string pattern;
  std::int32_t targetGroup = 0;  // 0..15
  std::u16string newName;
  std::optional<double> scale;  // the scale's denominator (1/100 → 100)
  int line = 0;
};

// The first layer rule that matches decides, then the first group rule; a layer no rule
// matches stays, or goes to the default target when there is one.
struct NameRuleTable {
  std::vector<LayerNameRule> layers;
  std::vector<GroupNameRule> groups;
  std::optional<LayerTarget> defaultTarget;
  int defaultLine = 0;
};

// Two names are the same when they are equal after blanks (half- and full-width) at
// either end are removed (Jw_cad pads names with them); width and case are kept as the
// file stores them.
std::u16string CleanName(const std::u16string& name);

// Whether a name matches a pattern, both cleaned.
bool NameMatches(const std::u16string& pattern, const std::u16string& name);

// What a file calls its layers: the 256 names by layer code, and the 16 group names.
// Missing entries (figures keep no names) count as unnamed.
struct LayerNaming {
  std::vector<std::u16string> layerNames;
  std::vector<std::u16string> groupNames;
};

// Where one layer of a file goes, and by which rule.
struct NameMatch {
  enum By { None, LayerRule, GroupRule, Default };
  By by = None;
  int rule = -1;  // index into the table's layers or groups
  int line = 0;   // the rule's line in its file
};

// One file's table compiled: rules by group and layer that move each layer code where
// its names send it, and why.
struct CompiledNameRules {
  ConversionRules rules;
  std::array<NameMatch, 256> matches{};
  // New names the targets take: by target layer code, and by target group; empty when
  // none.
  std::array<std::u16string, 256> layerNamesAfter{};
  std::array<std::u16string, 16> groupNamesAfter{};
  std::array<std::optional<double>, 16> groupScalesAfter{};
};
CompiledNameRules CompileNameRules(const NameRuleTable& table, const LayerNaming& naming);

}  // namespace stratomat
