#pragma once

#include <array>
#include <memory>

#include "rules/conversion_rules.h"
#include "ui/name_table.h"
#include "ui/rule_grid.h"
#include "ui/settings_dialog_controller.h"
#include "win/controls.h"
#include "win/layout.h"
#include "win/name_table_panel.h"
#include "win/prompts.h"
#include "win/scroll_panel.h"
#include "win/tooltips.h"
#include "win/window.h"

namespace stratomat::win {

// The modal "変換設定" dialog: the four modes and their selectors in a scrolling panel,
// below it the fifth choice, レイヤ名で, with its table, the check box for layer names
// and scales, 保存/開く of rule sets. It draws what its SettingsDialogController decides
// and passes on what the user does.
class SettingsDialog : public Window, private SettingsDialogView {
 public:
  // rules, carryLayerSettings and names must outlive the dialog.
  SettingsDialog(ConversionRules& rules, bool& carryLayerSettings, NameRuleChoice& names, Prompts& prompts);

  bool Create(HWND owner);
  // Shows the rules and runs until closed; true when OK stored them. size: the size the
  // user left it at (at 96 dpi), 0 × 0 for the first time; updated on closing.
  bool RunModal(HWND owner, Extent& size);

  // The controls, as the user sees them.
  RadioButton& modeButton(int mode) { return modeButtons_[static_cast<std::size_t>(mode)]; }
  DropDownList& selector(int mode, int row, TargetField field);
  DropDownList& pairGroupSelector() { return pairGroup_; }
  RadioButton& byNamesButton() { return byNamesButton_; }
  NameTablePanel& namePanel() { return namePanel_; }
  CheckBox& carryBox() { return carryBox_; }
  Button& okButton() { return okButton_; }
  Button& cancelButton() { return cancelButton_; }
  Button& resetButton() { return resetButton_; }
  Button& saveButton() { return saveButton_; }
  Button& loadButton() { return loadButton_; }
  ScrollPanel& panel() { return panel_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Relayout() override;

 private:
  struct Row {
    Label label;
    DropDownList group;
    DropDownList layer;
  };
  void BuildControls();
  void AddRow(int mode, int row);
  Label& Heading(int mode, int half, TargetField field);
  // Built once per font: measuring 99 selectors and their labels is slow.
  LayoutItem& PanelLayout();
  void PlacePanel(int offset);

  void ShowChoice(int choice) override;
  void ShowSelectors(const RuleEditor& editor) override;
  void ShowCarry(bool carry) override;
  void Close(bool stored) override;

  WindowPrompts prompts_;
  std::unique_ptr<LayoutItem> panelLayout_;
  HFONT panelLayoutFont_ = nullptr;
  bool done_ = false;
  bool stored_ = false;

  ScrollPanel panel_;
  Tooltips tips_;
  std::array<RadioButton, kModeCount> modeButtons_;
  Label groupLabel_;  // the all-layers row's own labels
  Label layerLabel_;
  // Above each of the two columns of rows of the three tables: group, then layer.
  std::array<Label, 4 * (kModeCount - 1)> headings_;
  Label pairGroupLabel_;
  DropDownList pairGroup_;
  std::array<std::array<Row, 16>, kModeCount> rows_;
  RadioButton byNamesButton_;  // the dialog's own: the modes' buttons are the panel's
  NameTablePanel namePanel_;
  CheckBox carryBox_;
  Tooltips carryTip_;  // the dialog's own, as the selectors' are the panel's
  Label ruleFileLabel_;
  Button saveButton_;
  Button loadButton_;
  Button resetButton_;
  Button okButton_;
  Button cancelButton_;
  SettingsDialogController controller_;  // after the views it drives
};

}  // namespace stratomat::win
