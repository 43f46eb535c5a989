#pragma once

#include <QDialog>
#include <array>

#include "rules/conversion_rules.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace stratomat {

// The modal "変換設定" dialog. It shows the rules of all four modes each time it opens,
// centred on its parent, and stores them back only on OK; Cancel, Escape and the close
// box leave them as they were. Rule sets can be saved to and loaded from files in the
// settings file's form. The selectors keep their designed object names ComboBox1..99.
// Its check box CarryLayerSettingsBox says whether layer names, states and group scales
// follow their entities; it is stored on OK with the rules.
class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // rules and carryLayerSettings must outlive the dialog.
  SettingsDialog(ConversionRules& rules, bool& carryLayerSettings, QWidget* parent = nullptr);

  // The group and layer selectors of one target.
  struct SelectorPair {
    QComboBox* group = nullptr;
    QComboBox* layer = nullptr;
  };
  // The selectors of each table: all layers (ComboBox1, 2), per group (3..34), per
  // layer (35..66), the group whose 1:1 rows show (67) and those rows (68..99).
  SelectorPair AllLayersSelectors() const { return allLayers_; }
  SelectorPair GroupSelectors(int group) const { return groupRows_[group]; }
  SelectorPair LayerSelectors(int layer) const { return layerRows_[layer]; }
  QComboBox* PairGroupSelector() const { return pairGroup_; }
  SelectorPair PairRowSelectors(int layer) const { return pairRows_[layer]; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildRulePanel();
  void ShowRules(const ConversionRules& rules);
  // The rules as the controls show them, with the 1:1 rows on screen kept first.
  ConversionRules RulesShown();
  void StoreRulesAndClose();
  void ResetSelectors();
  void ShowPairGroup();
  void SaveRuleSet();
  void LoadRuleSet();
  void CentreOnParent();

  ConversionRules& rules_;
  bool& carryLayerSettings_;
  QCheckBox* carryBox_ = nullptr;
  std::array<QRadioButton*, 4> modeButtons_{};
  SelectorPair allLayers_;
  std::array<SelectorPair, 16> groupRows_;
  std::array<SelectorPair, 16> layerRows_;
  QComboBox* pairGroup_ = nullptr;
  std::array<SelectorPair, 16> pairRows_;
  std::array<LayerTarget, 256> pairTargets_;  // the 1:1 targets of every group while open
  int shownPairGroup_ = 0;                    // the group whose rows the selectors show
};

}  // namespace stratomat
