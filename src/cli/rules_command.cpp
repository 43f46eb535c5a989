#include <cstdio>

#include "app/settings.h"
#include "cli/arg_parser.h"
#include "cli/commands.h"
#include "cli/rule_options.h"
#include "cli/settings_arg.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat::cli {

const char* const kRulesUsage =
    "usage: stratomat-cli rules [--] FILE.dat\n"
    "       stratomat-cli rules --write [--mode M] [--map-all G-L] [--map-group S:G-L]...\n"
    "                           [--map-layer S:G-L]... [--map S-T:G-L]... [--] FILE.dat\n";

namespace {

constexpr const char* kRulesHelp =
    "Prints the conversion mode and the active table of a settings file; with --write, first\n"
    "writes the rules the options give into FILE.dat (a new file, or a settings file it then\n"
    "replaces; any other file is refused), for convert --settings and the window's 開く.\n"
    "  --write              write FILE.dat from the options below\n"
    "%s"
    "  --                   ends the options\n"
    "%s"
    "Exit status: 0 done, 1 the file could not be written, 2 refused or bad arguments (a missing\n"
    "settings file, a file that is not one).\n";

void PrintRules(const ConversionRules& rules, Language language) {
  using namespace cli_texts;
  auto line = [&](int group, int layer, const LayerTarget& t) {
    const char16_t* arrow = language == Language::English ? u" → " : u"→ ";
    Print(RuleSource(group, layer, language) + arrow + RuleTargetText(t.lgrp, t.lay, language) + u"\n");
  };
  Print(ModeLine(rules.mode, language) + u"\n");
  switch (rules.mode) {
    case ByLayerGroup:
      for (int g = 0; g < 16; ++g) line(g, -1, rules.groupRules[static_cast<std::size_t>(g)]);
      break;
    case ByLayer:
      for (int l = 0; l < 16; ++l) line(-1, l, rules.layerRules[static_cast<std::size_t>(l)]);
      break;
    case ByGroupAndLayer:
      for (int k = 0; k < 256; ++k) line(k / 16, k % 16, rules.pairRules[static_cast<std::size_t>(k)]);
      break;
    case AllLayers:
      line(-1, -1, rules.allRule);
      break;
    default:
      break;
  }
}

// Writes the rules into path: a new file, or one that is a settings file already (its
// window lines are kept). Answers the exit status.
int WriteRules(const std::u16string& path, const ConversionRules& rules) {
  Settings settings;
  if (FileExistsAt(path)) {
    SettingsLoad load = LoadSettings(path, settings);
    if (load.outcome != SettingsLoad::Loaded) {
      PrintError(u"stratomat-cli rules: " + cli_texts::NotSettingsLeftText(path, load.problem, RunLanguage()) + u"\n");
      return 2;
    }
  } else if (FolderExistsAt(path)) {
    PrintError(u"stratomat-cli rules: " + cli_texts::IsFolderText(path, RunLanguage()) + u"\n");
    return 2;
  }
  settings.rules = rules;
  if (!SaveSettings(path, settings)) {
    PrintError(u"stratomat-cli rules: " + cli_texts::SettingsNotWrittenText(path, RunLanguage()) + u"\n");
    return 1;
  }
  return 0;
}

}  // namespace

int RunRules(const Args& args) {
  std::vector<CommandOption> options = {{"--write", false}};
  options.insert(options.end(), RuleCommandOptions().begin(), RuleCommandOptions().end());
  ParsedArgs parsed = ParseArgs(args, options);
  if (parsed.help) {
    std::fputs(kRulesUsage, stdout);
    std::printf(kRulesHelp, kRuleOptionsHelp, kSettingsLayoutHelp);
    return 0;
  }
  if (!parsed.error.empty()) return UsageError("rules", parsed.error, kRulesUsage);
  if (parsed.positional.size() != 1) return UsageError("rules", "give exactly one settings file", kRulesUsage);
  const bool write = parsed.Has("--write");
  if (!write && HasRuleOptions(parsed)) {
    return UsageError("rules", "the rule options need --write (rules only prints a file without it)", kRulesUsage);
  }
  if (write) {
    std::string error;
    std::optional<ConversionRules> rules = RulesFromOptions(parsed, &error);
    if (!rules) return UsageError("rules", error, kRulesUsage);
    if (int status = WriteRules(PathBytesToText(parsed.positional[0]), *rules)) return status;
  }
  Settings settings;
  if (int refused = LoadSettingsArgument("rules", parsed.positional[0], settings)) return refused;
  PrintRules(settings.rules, RunLanguage());
  return 0;
}

}  // namespace stratomat::cli
