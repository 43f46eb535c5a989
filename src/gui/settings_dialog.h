#pragma once

#include <QDialog>
#include <QSize>
#include <array>
#include <memory>

#include "rules/conversion_rules.h"
#include "ui/name_table.h"
#include "ui/rule_grid.h"
#include "gui/widget_prompts.h"
#include "ui/settings_dialog_controller.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace stratomat {

class NameTablePanel;

// The modal "変換設定" dialog: the rule grid of the four modes, below it the fifth
// choice, レイヤ名で, with its table, the carry check box and 保存/開く of rule sets. It
// draws what its SettingsDialogController decides and passes on what the user does.
class SettingsDialog : public QDialog, private SettingsDialogView {
  Q_OBJECT

 public:
  // rules, carryLayerSettings and names must outlive the dialog.
  SettingsDialog(ConversionRules& rules, bool& carryLayerSettings, NameRuleChoice& names, QWidget* parent = nullptr);

  // The group and layer selectors of one row of a mode's block.
  struct SelectorPair {
    QComboBox* group = nullptr;
    QComboBox* layer = nullptr;
  };
  SelectorPair Selectors(int mode, int row) const { return rows_[mode][row]; }
  SelectorPair AllLayersSelectors() const { return Selectors(AllLayers, 0); }
  SelectorPair GroupSelectors(int group) const { return Selectors(ByLayerGroup, group); }
  SelectorPair LayerSelectors(int layer) const { return Selectors(ByLayer, layer); }
  // The group whose 1:1 rows show, and those rows.
  QComboBox* PairGroupSelector() const { return pairGroup_; }
  SelectorPair PairRowSelectors(int layer) const { return Selectors(ByGroupAndLayer, layer); }
  QRadioButton* ModeButton(int mode) const { return modeButtons_[mode]; }
  QRadioButton* ByNamesButton() const { return byNamesButton_; }
  NameTablePanel* NamePanel() const { return namePanel_; }
  QCheckBox* CarryBox() const { return carryBox_; }
  QPushButton* OkButton() const { return okButton_; }
  QPushButton* CancelButton() const { return cancelButton_; }
  QPushButton* ResetButton() const { return resetButton_; }
  QPushButton* SaveRulesButton() const { return saveButton_; }
  QPushButton* LoadRulesButton() const { return loadButton_; }
  QScrollArea* RuleArea() const { return scroll_; }

  // The size to open at (the last one, from the window's options); none for the default.
  void SetStoredSize(const QSize& size) { storedSize_ = size; }
  QSize StoredSize() const { return storedSize_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void BuildControls();
  QWidget* BuildRulePanel();
  // A row's two selectors, each passing its choice on; the panel places them.
  SelectorPair MakeRow(int mode, int row);

  void ShowChoice(int choice) override;
  void ShowSelectors(const RuleEditor& editor) override;
  void ShowCarry(bool carry) override;
  void Close(bool stored) override;

  WidgetPrompts prompts_{this};
  QSize storedSize_;
  QScrollArea* scroll_ = nullptr;
  QCheckBox* carryBox_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QPushButton* resetButton_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* loadButton_ = nullptr;
  std::array<QRadioButton*, kModeCount> modeButtons_{};
  QRadioButton* byNamesButton_ = nullptr;
  QButtonGroup* choices_ = nullptr;  // the four modes and the fifth, one of them checked
  NameTablePanel* namePanel_ = nullptr;
  std::array<std::array<SelectorPair, 16>, kModeCount> rows_{};
  QComboBox* pairGroup_ = nullptr;
  std::unique_ptr<SettingsDialogController> controller_;  // made once the views are
};

}  // namespace stratomat
