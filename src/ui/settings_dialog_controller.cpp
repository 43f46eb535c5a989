/*
 * Runs the settings dialog on working copies: Open fills the RuleEditor, the name table
 * controller, byNames_ and carry_ from the stored references, then has the view draw them. Each
 * later action changes only those copies and redraws what it touched through the view. Ok checks
 * the name table, then writes every copy back and closes; Cancel closes without writing. Saving
 * and loading a rule set go through the prompts' file choosers and the settings file format, and
 * touch only the editor.
 */
#include "ui/settings_dialog_controller.h"

#include "app/settings.h"
#include "ui/window_texts.h"

namespace stratomat {

SettingsDialogController::SettingsDialogController(ConversionRules& rules, bool& carryLayerSettings,
                                                   NameRuleChoice& names, SettingsDialogView& view,
                                                   NameTableView& nameView, DialogPrompts& prompts)
    : rules_(rules),
      carryLayerSettings_(carryLayerSettings),
      storedNames_(names),
      view_(view),
      prompts_(prompts),
      names_(nameView, prompts, [this] { Choose(kByNamesChoice); }) {}

FileRequest SettingsDialogController::RuleSetRequest(const char16_t* title) {
  // Saving and loading build the same request and differ only in the title.
  return {title, texts::kRuleFileName, texts::kRuleFileKind, u"dat", texts::kAllFilesKind};
}

void SettingsDialogController::Open() {
  editor_.Show(rules_);
  names_.Show(storedNames_.table);
  byNames_ = storedNames_.chosen;
  carry_ = carryLayerSettings_;
  view_.ShowChoice(Choice());
  view_.ShowSelectors(editor_);
  view_.ShowCarry(carry_);
}

void SettingsDialogController::Choose(int choice) {
  // Any other value is a mode index and selects that mode in the editor; choosing the fifth leaves
  // the editor's mode as it was, so the four modes keep their rules.
  byNames_ = choice == kByNamesChoice;
  if (!byNames_) editor_.SelectMode(choice);
  view_.ShowChoice(Choice());
}

void SettingsDialogController::ChooseItem(int mode, int row, TargetField field, int item) {
  editor_.ChooseItem(mode, row, field, item);
  // Picking a value in a mode's row makes that mode the choice, which also clears byNames_.
  Choose(editor_.Mode());
}

void SettingsDialogController::ShowPairGroup(int group) {
  editor_.ShowPairGroup(group);
  view_.ShowSelectors(editor_);
}

void SettingsDialogController::Reset() {
  // A "no" leaves the editor and the view untouched.
  if (!prompts_.AskYesNo(texts::kResetQuestion)) return;
  editor_.Reset();
  view_.ShowSelectors(editor_);
}

void SettingsDialogController::SaveRuleSet() {
  const std::optional<std::u16string> path = prompts_.ChooseFileToSave(RuleSetRequest(texts::kSaveRulesTitle));
  if (!path) return;
  Settings ruleSet;
  ruleSet.rules = editor_.Rules();
  // Only the rules are filled in; every other Settings field is written with its default.
  if (!SaveSettings(*path, ruleSet)) prompts_.ShowError(RuleSetNotSavedText(*path));
}

void SettingsDialogController::LoadRuleSet() {
  const std::optional<std::u16string> path = prompts_.ChooseFileToOpen(RuleSetRequest(texts::kLoadRulesTitle));
  if (!path) return;
  Settings ruleSet;
  const SettingsLoad load = LoadSettings(*path, ruleSet);
  if (load.outcome != SettingsLoad::Loaded) {
    // The bad line is named only when the file is not a settings file; any other failure passes 0.
    prompts_.ShowError(RuleSetNotLoadedText(*path, load.outcome == SettingsLoad::NotSettings ? load.badLine : 0));
    return;
  }
  // A rule set is of the four modes, so its mode is the one chosen.
  editor_.Show(ruleSet.rules);
  Choose(editor_.Mode());
  view_.ShowSelectors(editor_);
}

void SettingsDialogController::Ok() {
  // A half-filled row stops OK here: nothing is stored and the dialog stays open.
  const std::vector<std::u16string> problems = names_.Editor().Problems();
  if (!problems.empty()) {
    prompts_.ShowError(NameTableProblemsText(problems));
    return;
  }
  storedNames_.table = names_.Editor().Table();
  storedNames_.chosen = byNames_;
  rules_ = editor_.Rules();
  carryLayerSettings_ = carry_;
  view_.Close(true);
}

// Nothing is written back, and the next Open shows the stored values again.
void SettingsDialogController::Cancel() { view_.Close(false); }

}  // namespace stratomat
