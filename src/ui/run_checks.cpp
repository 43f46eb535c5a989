#include "ui/run_checks.h"

#include "ui/name_table.h"
#include "ui/window_texts.h"

namespace stratomat {

RunStart CheckRunStart(const std::vector<std::u16string>& selectedNames, const ConversionRules& rules, bool preview) {
  if (selectedNames.empty()) return {RunStart::Refuse, texts::kNoFileSelected, true};
  // A run under such rules rewrites every file unchanged and, into a folder that holds
  // earlier results, turns them into backups: worth a question first.
  if (RulesMoveNothing(rules)) return {RunStart::AskFirst, NothingMovesQuestion(preview), false};
  return {};
}

RunStart CheckNameRunStart(const std::vector<std::u16string>& selectedNames, const NameRuleTable& table) {
  if (selectedNames.empty()) return {RunStart::Refuse, texts::kNoFileSelected, true};
  if (table.layers.empty() && table.groups.empty() && !table.defaultTarget) {
    return {RunStart::Refuse, texts::kNameTableEmpty, false};
  }
  return {};
}

}  // namespace stratomat
