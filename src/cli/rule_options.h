#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/arg_parser.h"
#include "rules/conversion_rules.h"

namespace stratomat::cli {

// Rules given as options, without a settings file: the table (and so the mode) follows
// from the kind of --map option given.
//   --map-all G-L          every entity to group G, layer L
//   --map-group S:G-L      layer group S to ...
//   --map-layer S:G-L      layer S (of every group) to ...
//   --map S-T:G-L          layer T of group S to ...
// All are hexadecimal digits 0-F; '*' for G or L keeps the entity's own.
const std::vector<CommandOption>& RuleCommandOptions();

// The help lines of those options, and of the settings file's layout.
extern const char* const kRuleOptionsHelp;
extern const char* const kSettingsLayoutHelp;

// True when any rule option was given.
bool HasRuleOptions(const ParsedArgs& parsed);

// The rules the options describe; nothing, with *error set, for options that do not.
std::optional<ConversionRules> RulesFromOptions(const ParsedArgs& parsed, std::string* error);

}  // namespace stratomat::cli
