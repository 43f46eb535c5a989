#include "app/settings.h"
#include "cli/commands.h"
#include "util/paths.h"
#include "util/text.h"

namespace stratomat::cli {
namespace {

std::u16string Target(const LayerTarget& t) {
  return u"レイヤグループ：" + RuleValueText(t.lgrp) + u"　レイヤ：" + RuleValueText(t.lay) + u"\n";
}

}  // namespace

int RunRules(const Args& args) {
  if (args.size() != 1) {
    PrintError(u"usage: stratomat-cli rules FILE.dat\n");
    return 2;
  }
  std::u16string path = Utf8ToText(args[0]);
  if (!FileExistsAt(path)) {
    PrintError(u"stratomat-cli: no settings file at " + path + u"\n");
    return 1;
  }
  Settings settings;
  LoadSettings(path, settings);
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
