#include "app/settings.h"
#include <cstdio>

#include "cli/arg_parser.h"
#include "cli/commands.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat::cli {
namespace {

std::u16string Target(const LayerTarget& t) {
  return u"レイヤグループ：" + RuleValueText(t.lgrp) + u"　レイヤ：" + RuleValueText(t.lay) + u"\n";
}

}  // namespace

constexpr const char* kUsage = "usage: stratomat-cli rules [--] FILE.dat\n";

int RunRules(const Args& args) {
  ParsedArgs parsed = ParseArgs(args, {});
  if (parsed.help) {
    std::fputs(kUsage, stdout);
    std::fputs("Prints the conversion mode and the active table of a settings file.\n", stdout);
    return 0;
  }
  if (!parsed.error.empty()) return UsageError("rules", parsed.error, kUsage);
  if (parsed.positional.size() != 1) return UsageError("rules", "give exactly one settings file", kUsage);
  std::u16string path = PathBytesToText(parsed.positional[0]);
  if (!FileExistsAt(path)) {
    PrintError(u"stratomat-cli rules: no settings file at " + DisplayPathText(path) + u"\n");
    return 1;
  }
  Settings settings;
  SettingsLoad load = LoadSettings(path, settings);
  if (load.outcome != SettingsLoad::Loaded) {
    PrintError(u"stratomat-cli rules: " + DisplayPathText(path) + u" is not a usable settings file: " +
               Utf8ToText(load.problem) + u"\n");
    return 2;
  }
  const ConversionRules& rules = settings.rules;
  Print(u"モード " + IntToText(rules.mode) + u"：" + ModeCaption(rules.mode) + u"\n");
  switch (rules.mode) {
    case ByLayerGroup:
      for (int g = 0; g < 16; ++g) Print(u"レイヤＧ[" + RuleValueText(g) + u"]→ " + Target(rules.groupRules[g]));
      break;
    case ByLayer:
      for (int l = 0; l < 16; ++l) Print(u"レイヤ（" + RuleValueText(l) + u"）→ " + Target(rules.layerRules[l]));
      break;
    case ByGroupAndLayer:
      for (int k = 0; k < 256; ++k) {
        Print(u"レイヤＧ[" + RuleValueText(k / 16) + u"] レイヤ（" + RuleValueText(k % 16) + u"）→ " +
              Target(rules.pairRules[k]));
      }
      break;
    case AllLayers:
      Print(u"全て→ " + Target(rules.allRule));
      break;
    default:
      Print(u"（このモードでは何も変換しません）\n");
      break;
  }
  return 0;
}

}  // namespace stratomat::cli
