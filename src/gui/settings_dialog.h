#pragma once

#include <QDialog>
#include <array>

#include "rules/conversion_rules.h"

class QComboBox;
class QRadioButton;

namespace stratomat {

// The modal "変換設定" dialog. It shows the rules of all four modes each time it opens
// and stores them back only on OK; Cancel, Escape and the close box leave them as they
// were. The selectors are ComboBox1..ComboBox99, found by their composed names; 67 picks
// the layer group whose 1:1 rows the selectors 68..99 show.
class TForm2 : public QDialog {
  Q_OBJECT

 public:
  // rules must outlive the dialog.
  explicit TForm2(ConversionRules& rules, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void FormShow();
  void Button1Click();
  void Button3Click();
  void ComboBox67Click();

  // Selector "ComboBox" + number, or null when there is none of that name.
  QComboBox* Selector(int number) const;
  // The rule value a value selector shows: its index - 1; -1 when it cannot be found.
  int SelectedValue(int number) const;
  void ShowValue(int number, int value);
  void ShowPairRow(int row, const LayerTarget& target);

  ConversionRules& rules_;
  std::array<QRadioButton*, 4> modeButtons_{};
  std::array<LayerTarget, 256> jwl_;  // the 1:1 targets of every group while open
  int cb67_ = 0;                      // the group whose rows are shown
};

}  // namespace stratomat
