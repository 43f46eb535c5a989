#pragma once

#include "rules/conversion_rules.h"
#include "ui/dialog_prompts.h"
#include "ui/name_table.h"
#include "ui/name_table_controller.h"
#include "ui/rule_grid.h"

namespace stratomat {

// The choices of the dialog's radio buttons: the four modes (0..3), then the fifth,
// レイヤ名で.
inline constexpr int kByNamesChoice = kModeCount;

// What the "変換設定" dialog shows; the Qt and Win32 dialogs draw it.
class SettingsDialogView {
 public:
  virtual ~SettingsDialogView() = default;
  // The one radio button checked: a mode, or kByNamesChoice.
  virtual void ShowChoice(int choice) = 0;
  // Every selector and the 1:1 block's group as the editor holds them.
  virtual void ShowSelectors(const RuleEditor& editor) = 0;
  virtual void ShowCarry(bool carry) = 0;
  // Ends the dialog; stored: OK took the rules.
  virtual void Close(bool stored) = 0;
};

// The dialog's decisions. It works on a copy of the rules, the carry option and the name
// table each time it opens, and stores them back only on OK: Cancel, Escape and the close
// box leave them as they were. Choosing a value in a mode's rows chooses that mode, as
// editing the name table chooses the fifth choice; the four modes keep their rules while
// the fifth is chosen.
class SettingsDialogController {
 public:
  // rules, carryLayerSettings and names must outlive the controller, and the views and
  // prompts too.
  SettingsDialogController(ConversionRules& rules, bool& carryLayerSettings, NameRuleChoice& names,
                           SettingsDialogView& view, NameTableView& nameView, DialogPrompts& prompts);
  SettingsDialogController(const SettingsDialogController&) = delete;
  SettingsDialogController& operator=(const SettingsDialogController&) = delete;

  // Each time the dialog opens: shows what is stored.
  void Open();

  void Choose(int choice);
  void ChooseItem(int mode, int row, TargetField field, int item);
  void ShowPairGroup(int group);
  void SetCarry(bool carry) { carry_ = carry; }
  // 全て変換[無]にする, after its question.
  void Reset();
  // 保存: the rules shown, in a settings file's form.
  void SaveRuleSet();
  // 開く: a rule set read from a file is shown; OK stores it.
  void LoadRuleSet();
  // A table with a row half filled in is refused, naming the row.
  void Ok();
  void Cancel();

  NameTableController& Names() { return names_; }
  const RuleEditor& Editor() const { return editor_; }
  int Choice() const { return byNames_ ? kByNamesChoice : editor_.Mode(); }

  // Where 保存 and 開く's choosers open, and what they list.
  static FileRequest RuleSetRequest(const char16_t* title);

 private:
  ConversionRules& rules_;
  bool& carryLayerSettings_;
  NameRuleChoice& storedNames_;
  SettingsDialogView& view_;
  DialogPrompts& prompts_;
  RuleEditor editor_;
  NameTableController names_;
  bool byNames_ = false;
  bool carry_ = false;
};

}  // namespace stratomat
