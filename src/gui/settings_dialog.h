#pragma once

#include <QDialog>
#include <QSize>
#include <array>

#include "rules/conversion_rules.h"
#include "ui/name_table.h"
#include "ui/rule_grid.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace stratomat {

class NameTablePanel;

// The modal "変換設定" dialog: draws the rule grid and passes each choice on to a
// RuleEditor, which holds the working copy. It shows the rules of all four modes each
// time it opens and stores them back only on OK; Cancel, Escape and the close box leave
// them as they were. Rule sets can be saved to and loaded from files in the settings
// file's form. The carry check box is stored on OK with the rules. Below the four modes,
// the fifth choice, レイヤ名で, with its table: chosen, it takes the place of the four,
// whose rules stay as they are.
class SettingsDialog : public QDialog {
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
  void AddRow(QWidget* panel, int mode, int row, int x, int y);
  // Shows what the editor holds in every control.
  void ShowEditor();
  void StoreRulesAndClose();
  void ResetSelectors();
  void SaveRuleSet();
  void LoadRuleSet();

  ConversionRules& rules_;
  bool& carryLayerSettings_;
  NameRuleChoice& names_;
  RuleEditor editor_;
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
};

}  // namespace stratomat
