#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/settings.h"
#include "rules/conversion_rules.h"
#include "rules/name_rules_csv.h"
#include "util/bytes.h"
#include "util/io_error.h"

namespace stratomat {

// The rules as the page holds them: the numbers of settings-file lines 17 to 595, in
// RuleNumbers order.
void RulesToNumbers(const ConversionRules& rules, std::span<std::int32_t, kRuleNumberCount> numbers);
ConversionRules RulesFromNumbers(std::span<const std::int32_t, kRuleNumberCount> numbers);

// The settings dialog's grid for the page, as JSON: for each mode its caption and rows
// ({label, group, layer, groupTip, layerTip}; group and layer are indexes into the rule
// numbers, for the 1:1 mode those of group 0, pairStride apart per group), the selector
// items, labels and headings, the carry option and the save versions, and the other
// texts of the windows the page shows.
std::string RuleGridJson();

// The rules of a settings file's bytes, read as the command line reads them: only a file
// whose rule lines are all numbers gives rules.
struct SettingsRules {
  SettingsLoad load;
  ConversionRules rules;  // the defaults unless load.outcome is Loaded
};
SettingsRules ReadSettingsRules(std::span<const std::uint8_t> dat);

// A settings file holding rules, keeping every other line of base (defaults when base
// is empty or no settings file).
Bytes WriteSettingsWithRules(std::span<const std::uint8_t> base, const ConversionRules& rules);

// A table of name rules from a CSV file's bytes, read as the command line reads one.
NameTableRead ReadNameTable(std::span<const std::uint8_t> csv);

}  // namespace stratomat
