#include "gui/settings_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QWidget>

#include "gui/message_boxes.h"
#include "gui/qt_text.h"
#include "util/text.h"

namespace stratomat {
namespace {

constexpr int kSelectorCount = 99;
constexpr int kGroupSelector = 67;
constexpr int kFirstPairSelector = 68;
constexpr int kRowsPerBlock = 16;
constexpr int kRowPitch = 24;

// Rule value -1..15 as the index of a value selector; anything else shows "無".
int IndexOfValue(int value) { return (value + 1 >= 0 && value + 1 <= 16) ? value + 1 : 0; }

// A pair-table field as the working copy holds it: outside -1..15 it means no change.
int ValidOrNone(int value) { return (value >= -1 && value <= 15) ? value : -1; }

QComboBox* AddSelector(QWidget* panel, int number, int x, int y, bool withNone) {
  auto* box = new QComboBox(panel);
  box->setObjectName(QStringLiteral("ComboBox") + ToQString(IntToText(number)));
  if (withNone) box->addItem(ToQString(RuleValueText(-1)));
  for (int value = 0; value < 16; ++value) box->addItem(ToQString(RuleValueText(value)));
  box->setGeometry(x, y, 50, 21);
  return box;
}

void AddLabel(QWidget* panel, const QString& text, int x, int y) {
  auto* label = new QLabel(text, panel);
  label->move(x, y + 3);
  label->adjustSize();
}

// Sixteen rows "prefix + digit + suffix" with a group and a layer selector each, in two
// columns of eight, the selectors numbered from firstSelector.
void AddRowBlock(QWidget* panel, int top, int firstSelector, const QString& prefix, const QString& suffix) {
  for (int row = 0; row < kRowsPerBlock; ++row) {
    const int x = row < 8 ? 0 : 216;
    const int y = top + (row % 8) * kRowPitch;
    AddLabel(panel, prefix + ToQString(RuleValueText(row)) + suffix, 40 + x, y);
    AddSelector(panel, firstSelector + 2 * row, 144 + x, y, true);
    AddSelector(panel, firstSelector + 2 * row + 1, 200 + x, y, true);
  }
}

}  // namespace

TForm2::TForm2(ConversionRules& rules, QWidget* parent) : QDialog(parent), rules_(rules) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("変換設定"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFixedSize(497, 334);
  BuildControls();
}

void TForm2::BuildControls() {
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrollBox1"));
  scroll->setGeometry(0, 0, 497, 334 - 41);
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFixedSize(473, 729);

  for (int mode = 0; mode < 4; ++mode) {
    static constexpr int kTops[4] = {8, 56, 272, 488};
    auto* button = new QRadioButton(ToQString(ModeCaption(mode)), panel);
    button->setObjectName(QStringLiteral("RadioButton") + ToQString(IntToText(mode + 1)));
    button->move(8, kTops[mode]);
    button->adjustSize();
    modeButtons_[mode] = button;
  }
  modeButtons_[0]->setChecked(true);

  AddLabel(panel, QStringLiteral("レイヤグループ："), 40, 32);
  AddSelector(panel, 1, 144, 32, true);
  AddLabel(panel, QStringLiteral("レイヤ："), 216, 32);
  AddSelector(panel, 2, 272, 32, true);
  AddRowBlock(panel, 80, 3, QStringLiteral("レイヤＧ["), QStringLiteral("]→"));
  AddRowBlock(panel, 296, 35, QStringLiteral("レイヤ（"), QStringLiteral("）→"));
  AddLabel(panel, QStringLiteral("レイヤグループの指定："), 40, 512);
  QComboBox* groupSelector = AddSelector(panel, kGroupSelector, 200, 512, false);
  connect(groupSelector, &QComboBox::activated, this, [this] { ComboBox67Click(); });
  AddRowBlock(panel, 536, kFirstPairSelector, QStringLiteral("レイヤ（"), QStringLiteral("）→"));
  scroll->setWidget(panel);

  auto* reset = new QPushButton(QStringLiteral("全て変換[無]にする"), this);
  reset->setObjectName(QStringLiteral("Button3"));
  reset->setGeometry(8, 301, 150, 25);
  reset->setAutoDefault(false);
  connect(reset, &QPushButton::clicked, this, [this] { Button3Click(); });
  auto* ok = new QPushButton(QStringLiteral("ＯＫ(&Y)"), this);
  ok->setObjectName(QStringLiteral("Button1"));
  ok->setGeometry(266, 301, 107, 25);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { Button1Click(); });
  auto* cancel = new QPushButton(QStringLiteral("キャンセル(&N)"), this);
  cancel->setObjectName(QStringLiteral("Button2"));
  cancel->setGeometry(381, 301, 107, 25);
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

QComboBox* TForm2::Selector(int number) const {
  return findChild<QComboBox*>(QStringLiteral("ComboBox") + ToQString(IntToText(number)));
}

int TForm2::SelectedValue(int number) const {
  const QComboBox* box = Selector(number);
  return box ? box->currentIndex() - 1 : -1;
}

void TForm2::ShowValue(int number, int value) {
  if (QComboBox* box = Selector(number)) box->setCurrentIndex(IndexOfValue(value));
}

void TForm2::ShowPairRow(int row, const LayerTarget& target) {
  ShowValue(kFirstPairSelector + 2 * row, target.lgrp);
  ShowValue(kFirstPairSelector + 2 * row + 1, target.lay);
}

void TForm2::FormShow() {
  const int mode = (rules_.mode >= 1 && rules_.mode <= 3) ? rules_.mode : 0;
  modeButtons_[mode]->setChecked(true);
  for (int number = 1; number <= kSelectorCount; ++number) {
    if (QComboBox* box = Selector(number)) box->setCurrentIndex(0);
  }
  ShowValue(1, rules_.allRule.lgrp);
  ShowValue(2, rules_.allRule.lay);
  for (int i = 0; i < 16; ++i) {
    ShowValue(2 * i + 3, rules_.groupRules[i].lgrp);
    ShowValue(2 * i + 4, rules_.groupRules[i].lay);
    ShowValue(2 * i + 35, rules_.layerRules[i].lgrp);
    ShowValue(2 * i + 36, rules_.layerRules[i].lay);
  }
  cb67_ = 0;
  for (int k = 0; k < 256; ++k) {
    jwl_[k] = {ValidOrNone(rules_.pairRules[k].lgrp), ValidOrNone(rules_.pairRules[k].lay)};
  }
  for (int row = 0; row < kRowsPerBlock; ++row) ShowPairRow(row, jwl_[row]);
  if (auto* ok = findChild<QPushButton*>(QStringLiteral("Button1"))) ok->setFocus();
}

void TForm2::ComboBox67Click() {
  for (int row = 0; row < kRowsPerBlock; ++row) {
    jwl_[cb67_ * 16 + row] = {SelectedValue(kFirstPairSelector + 2 * row),
                              SelectedValue(kFirstPairSelector + 2 * row + 1)};
  }
  const QComboBox* groupSelector = Selector(kGroupSelector);
  cb67_ = groupSelector && groupSelector->currentIndex() >= 0 ? groupSelector->currentIndex() : 0;
  for (int row = 0; row < kRowsPerBlock; ++row) ShowPairRow(row, jwl_[cb67_ * 16 + row]);
}

void TForm2::Button1Click() {
  rules_.mode = modeButtons_[1]->isChecked()   ? ByLayerGroup
                : modeButtons_[2]->isChecked() ? ByLayer
                : modeButtons_[3]->isChecked() ? ByGroupAndLayer
                                               : AllLayers;
  rules_.allRule = {SelectedValue(1), SelectedValue(2)};
  for (int i = 0; i < 16; ++i) {
    rules_.groupRules[i] = {SelectedValue(2 * i + 3), SelectedValue(2 * i + 4)};
    rules_.layerRules[i] = {SelectedValue(2 * i + 35), SelectedValue(2 * i + 36)};
  }
  ComboBox67Click();
  rules_.pairRules = jwl_;
  accept();
}

void TForm2::Button3Click() {
  if (!AskYesNo(this, QStringLiteral("設定内容を初期化します。よろしいですか？"))) return;
  jwl_.fill(LayerTarget{-1, -1});
  for (int number = 1; number <= kSelectorCount; ++number) {
    if (QComboBox* box = Selector(number)) box->setCurrentIndex(0);
  }
  cb67_ = 0;
}

}  // namespace stratomat
