#include "cli/rule_options.h"

#include <array>

namespace stratomat::cli {
namespace {

struct TableOption {
  const char* option;
  const char* modeName;
  ConversionMode mode;
  const char* form;  // what the value looks like
};

constexpr std::array<TableOption, 4> kTables{{
    {"--map-all", "all", AllLayers, "G-L"},
    {"--map-group", "group", ByLayerGroup, "S:G-L"},
    {"--map-layer", "layer", ByLayer, "S:G-L"},
    {"--map", "pair", ByGroupAndLayer, "S-T:G-L"},
}};

// A hexadecimal digit 0..15, or -1 for '*' where allowed; nothing otherwise.
std::optional<int> Digit(char c, bool star_allowed) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c == '*' && star_allowed) return -1;
  return std::nullopt;
}

// "G-L" into a target pair.
std::optional<LayerTarget> TargetOf(const std::string& text) {
  if (text.size() != 3 || text[1] != '-') return std::nullopt;
  auto group = Digit(text[0], true), layer = Digit(text[2], true);
  if (!group || !layer) return std::nullopt;
  return LayerTarget{*group, *layer};
}

// The source of a rule: its index in the table of its mode.
std::optional<int> SourceOf(ConversionMode mode, const std::string& text) {
  if (mode == ByGroupAndLayer) {
    if (text.size() != 3 || text[1] != '-') return std::nullopt;
    auto group = Digit(text[0], false), layer = Digit(text[2], false);
    if (!group || !layer) return std::nullopt;
    return *group * 16 + *layer;
  }
  if (text.size() != 1) return std::nullopt;
  return Digit(text[0], false);
}

LayerTarget& Slot(ConversionRules& rules, ConversionMode mode, int source) {
  switch (mode) {
    case ByLayerGroup:
      return rules.groupRules[static_cast<std::size_t>(source)];
    case ByLayer:
      return rules.layerRules[static_cast<std::size_t>(source)];
    case ByGroupAndLayer:
      return rules.pairRules[static_cast<std::size_t>(source)];
    default:
      return rules.allRule;
  }
}

}  // namespace

const std::vector<CommandOption>& RuleCommandOptions() {
  static const std::vector<CommandOption> specs = {
      {"--mode", true}, {"--map-all", true}, {"--map-group", true}, {"--map-layer", true}, {"--map", true}};
  return specs;
}

const char* const kRuleOptionsHelp =
    "  --mode all|group|layer|pair  the table used (follows from the --map options when left out)\n"
    "  --map-all G-L        every entity to layer group G, layer L\n"
    "  --map-group S:G-L    the entities of layer group S to group G, layer L (repeatable)\n"
    "  --map-layer S:G-L    the entities on layer S of any group to group G, layer L (repeatable)\n"
    "  --map S-T:G-L        the entities on layer T of group S to group G, layer L (repeatable)\n"
    "                       All are hexadecimal digits 0-F; '*' for G or L keeps the entity's\n"
    "                       own (--map-group 2:3-* moves group 2 to group 3 and keeps each\n"
    "                       layer); sources not given stay where they are.\n";

const char* const kSettingsLayoutHelp =
    "A settings file is the window's stratomat.dat, or a file saved by its 保存 button or by\n"
    "rules --write: 595 lines of ASCII, one value a line, CR LF. Lines 1-16 hold the window\n"
    "(placement, source and destination folders as hexadecimal UTF-8, filter, column widths);\n"
    "line 17 the mode (0 all, 1 group, 2 layer, 3 pair); then targets, each two lines (layer\n"
    "group, then layer: 0-15, or -1 to keep the entity's own): 18-19 for all, 20-51 per layer\n"
    "group 0-F, 52-83 per layer 0-F, 84-595 per group and layer (group 0 layer 0, 0-1 ... F-F).\n";

bool HasRuleOptions(const ParsedArgs& parsed) {
  for (const CommandOption& option : RuleCommandOptions()) {
    if (parsed.Value(option.name) != nullptr) return true;
  }
  return false;
}

std::optional<ConversionRules> RulesFromOptions(const ParsedArgs& parsed, std::string* error) {
  ConversionRules rules;
  ResetConversionRules(rules);
  std::optional<ConversionMode> mode;
  if (const std::string* name = parsed.Value("--mode")) {
    for (const TableOption& table : kTables) {
      if (*name == table.modeName) mode = table.mode;
    }
    if (!mode) {
      *error = "--mode takes all, group, layer or pair (not '" + *name + "')";
      return std::nullopt;
    }
  }
  for (const TableOption& table : kTables) {
    const std::vector<std::string> values = parsed.All(table.option);
    if (values.empty()) continue;
    if (mode && *mode != table.mode) {
      *error = std::string(table.option) + " sets another table than " +
               (parsed.Value("--mode") ? "--mode " + *parsed.Value("--mode") : "the --map options before it") +
               "; one run uses one table";
      return std::nullopt;
    }
    mode = table.mode;
    std::vector<bool> given(256, false);
    for (const std::string& value : values) {
      const std::size_t colon = table.mode == AllLayers ? std::string::npos : value.find(':');
      std::optional<int> source = table.mode == AllLayers      ? std::optional<int>(0)
                                  : colon == std::string::npos ? std::nullopt
                                                               : SourceOf(table.mode, value.substr(0, colon));
      std::optional<LayerTarget> target = TargetOf(colon == std::string::npos ? value : value.substr(colon + 1));
      if (!source || !target) {
        *error = std::string(table.option) + " takes " + table.form +
                 " (hexadecimal digits 0-F, '*' in the target to keep the entity's own), not '" + value + "'";
        return std::nullopt;
      }
      if (given[static_cast<std::size_t>(*source)]) {
        *error = std::string(table.option) + " gives the same source twice ('" + value + "')";
        return std::nullopt;
      }
      given[static_cast<std::size_t>(*source)] = true;
      Slot(rules, table.mode, *source) = *target;
    }
  }
  rules.mode = mode.value_or(AllLayers);
  return rules;
}

}  // namespace stratomat::cli
