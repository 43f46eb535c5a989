#include "gui/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/settings.h"
#include "gui/message_boxes.h"
#include "gui/qt_text.h"
#include "gui/window_placement.h"
#include "util/text.h"

namespace stratomat {
namespace {

constexpr int kRowsPerBlock = 16;
constexpr int kRowPitch = 24;
constexpr int kPanelWidth = 473;
constexpr int kPanelHeight = 729;
const QString kRuleSetFilter = QStringLiteral("設定ファイル (*.dat);;すべてのファイル (*)");

// Where the rule-set chooser opens: the documents folder, or home where there is none
// (a folder that does not exist would show up as a file name to choose).
QString RuleSetFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(documents).exists() ? documents : QDir::homePath();
}

// A selector that the mouse wheel changes only once the user has clicked it (or tabbed
// to it); otherwise the wheel scrolls the dialog past it.
class WheelGuardedComboBox : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    if (hasFocus()) {
      QComboBox::wheelEvent(event);
    } else {
      event->ignore();
    }
  }
};

// Rule value -1..15 as the index of a value selector; anything else shows "無".
int IndexOfValue(int value) { return (value + 1 >= 0 && value + 1 <= 16) ? value + 1 : 0; }

// A pair-table field as the working copy holds it: outside -1..15 it means no change.
int ValidOrNone(int value) { return (value >= -1 && value <= 15) ? value : -1; }

QComboBox* AddSelector(QWidget* panel, int number, int x, int y, bool withNone) {
  auto* box = new WheelGuardedComboBox(panel);
  box->setObjectName(QStringLiteral("ComboBox") + ToQString(IntToText(number)));
  box->setFocusPolicy(Qt::StrongFocus);
  if (withNone) box->addItem(ToQString(RuleValueText(-1)));
  for (int value = 0; value < 16; ++value) box->addItem(ToQString(RuleValueText(value)));
  box->setGeometry(x, y, 50, 21);
  return box;
}

SettingsDialog::SelectorPair AddSelectorPair(QWidget* panel, int firstNumber, int x, int y) {
  return {AddSelector(panel, firstNumber, x, y, true), AddSelector(panel, firstNumber + 1, x + 56, y, true)};
}

void AddLabel(QWidget* panel, const QString& text, int x, int y) {
  auto* label = new QLabel(text, panel);
  label->move(x, y + 3);
  label->adjustSize();
}

// Sixteen rows "prefix + digit + suffix" with a group and a layer selector each, in two
// columns of eight, the selectors numbered from firstSelector.
void AddRowBlock(QWidget* panel, int top, int firstSelector, const QString& prefix, const QString& suffix,
                 std::array<SettingsDialog::SelectorPair, 16>& rows) {
  for (int row = 0; row < kRowsPerBlock; ++row) {
    const int x = row < 8 ? 0 : 216;
    const int y = top + (row % 8) * kRowPitch;
    AddLabel(panel, prefix + ToQString(RuleValueText(row)) + suffix, 40 + x, y);
    rows[row] = AddSelectorPair(panel, firstSelector + 2 * row, 144 + x, y);
  }
}

void ShowTarget(const SettingsDialog::SelectorPair& selectors, const LayerTarget& target) {
  selectors.group->setCurrentIndex(IndexOfValue(target.lgrp));
  selectors.layer->setCurrentIndex(IndexOfValue(target.lay));
}

LayerTarget TargetShown(const SettingsDialog::SelectorPair& selectors) {
  return {selectors.group->currentIndex() - 1, selectors.layer->currentIndex() - 1};
}

QPushButton* AddButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

SettingsDialog::SettingsDialog(ConversionRules& rules, bool& carryLayerSettings, QWidget* parent)
    : QDialog(parent), rules_(rules), carryLayerSettings_(carryLayerSettings) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("変換設定"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  BuildControls();
}

QWidget* SettingsDialog::BuildRulePanel() {
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFixedSize(kPanelWidth, kPanelHeight);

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
  allLayers_.group = AddSelector(panel, 1, 144, 32, true);
  AddLabel(panel, QStringLiteral("レイヤ："), 216, 32);
  allLayers_.layer = AddSelector(panel, 2, 272, 32, true);
  AddRowBlock(panel, 80, 3, QStringLiteral("レイヤＧ["), QStringLiteral("]→"), groupRows_);
  AddRowBlock(panel, 296, 35, QStringLiteral("レイヤ（"), QStringLiteral("）→"), layerRows_);
  AddLabel(panel, QStringLiteral("レイヤグループの指定："), 40, 512);
  pairGroup_ = AddSelector(panel, 67, 200, 512, false);
  connect(pairGroup_, &QComboBox::activated, this, [this] { ShowPairGroup(); });
  AddRowBlock(panel, 536, 68, QStringLiteral("レイヤ（"), QStringLiteral("）→"), pairRows_);
  return panel;
}

void SettingsDialog::BuildControls() {
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrollBox1"));
  scroll->setWidget(BuildRulePanel());

  carryBox_ = new QCheckBox(QStringLiteral("レイヤ名・縮尺も移動する"), this);
  carryBox_->setObjectName(QStringLiteral("CarryLayerSettingsBox"));
  carryBox_->setToolTip(QStringLiteral("移動先のレイヤ（グループ）の図形がすべて一つのレイヤ（グループ）から来るとき、\n"
                                       "その名前・表示状態・縮尺も一緒に移します。"));

  auto* fileLabel = new QLabel(QStringLiteral("変換ルールのファイル："), this);
  auto* save = AddButton(QStringLiteral("SaveRulesButton"), QStringLiteral("保存(&A)..."), this);
  connect(save, &QPushButton::clicked, this, [this] { SaveRuleSet(); });
  auto* load = AddButton(QStringLiteral("LoadRulesButton"), QStringLiteral("開く(&O)..."), this);
  connect(load, &QPushButton::clicked, this, [this] { LoadRuleSet(); });
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fileLabel);
  fileRow->addWidget(save);
  fileRow->addWidget(load);
  fileRow->addStretch(1);

  auto* reset = AddButton(QStringLiteral("Button3"), QStringLiteral("全て変換[無]にする"), this);
  connect(reset, &QPushButton::clicked, this, [this] { ResetSelectors(); });
  auto* ok = AddButton(QStringLiteral("Button1"), QStringLiteral("ＯＫ(&Y)"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { StoreRulesAndClose(); });
  auto* cancel = AddButton(QStringLiteral("Button2"), QStringLiteral("キャンセル(&N)"), this);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttonBar = new QHBoxLayout;
  buttonBar->addWidget(reset);
  buttonBar->addStretch(1);
  buttonBar->addWidget(ok);
  buttonBar->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll, 1);
  layout->addWidget(carryBox_, 0, Qt::AlignLeft);
  layout->addLayout(fileRow);
  layout->addLayout(buttonBar);

  // Wide enough for the panel without a horizontal scroll bar; tall enough for two
  // blocks of rules; smaller on request, down to the buttons and a few rows.
  const int frame = 2 * scroll->frameWidth();
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  const QMargins margins = layout->contentsMargins();
  const int width = kPanelWidth + frame + scrollBar + margins.left() + margins.right();
  scroll->setMinimumHeight(4 * kRowPitch);
  resize(std::max(width, minimumSizeHint().width()), 480);
}

void SettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  CentreOnParent();
  ShowRules(rules_);
  carryBox_->setChecked(carryLayerSettings_);
  if (auto* ok = findChild<QPushButton*>(QStringLiteral("Button1"))) ok->setFocus();
}

void SettingsDialog::CentreOnParent() {
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (!owner || !owner->isVisible()) return;
  QRect placed = frameGeometry();
  placed.moveCenter(owner->frameGeometry().center());
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
  move(PlaceOnScreens(placed, screens).topLeft());
}

void SettingsDialog::ShowRules(const ConversionRules& rules) {
  const int mode = (rules.mode >= 1 && rules.mode <= 3) ? rules.mode : 0;
  modeButtons_[mode]->setChecked(true);
  ShowTarget(allLayers_, rules.allRule);
  for (int i = 0; i < 16; ++i) {
    ShowTarget(groupRows_[i], rules.groupRules[i]);
    ShowTarget(layerRows_[i], rules.layerRules[i]);
  }
  for (int k = 0; k < 256; ++k) {
    pairTargets_[k] = {ValidOrNone(rules.pairRules[k].lgrp), ValidOrNone(rules.pairRules[k].lay)};
  }
  pairGroup_->setCurrentIndex(0);
  shownPairGroup_ = 0;
  for (int row = 0; row < kRowsPerBlock; ++row) ShowTarget(pairRows_[row], pairTargets_[row]);
}

void SettingsDialog::ShowPairGroup() {
  for (int row = 0; row < kRowsPerBlock; ++row) pairTargets_[shownPairGroup_ * 16 + row] = TargetShown(pairRows_[row]);
  shownPairGroup_ = pairGroup_->currentIndex() >= 0 ? pairGroup_->currentIndex() : 0;
  for (int row = 0; row < kRowsPerBlock; ++row) ShowTarget(pairRows_[row], pairTargets_[shownPairGroup_ * 16 + row]);
}

ConversionRules SettingsDialog::RulesShown() {
  ConversionRules rules;
  rules.mode = modeButtons_[1]->isChecked()   ? ByLayerGroup
               : modeButtons_[2]->isChecked() ? ByLayer
               : modeButtons_[3]->isChecked() ? ByGroupAndLayer
                                              : AllLayers;
  rules.allRule = TargetShown(allLayers_);
  for (int i = 0; i < 16; ++i) {
    rules.groupRules[i] = TargetShown(groupRows_[i]);
    rules.layerRules[i] = TargetShown(layerRows_[i]);
  }
  ShowPairGroup();
  rules.pairRules = pairTargets_;
  return rules;
}

void SettingsDialog::StoreRulesAndClose() {
  rules_ = RulesShown();
  carryLayerSettings_ = carryBox_->isChecked();
  accept();
}

void SettingsDialog::ResetSelectors() {
  if (!AskYesNo(this, QStringLiteral("設定内容を初期化します。よろしいですか？"))) return;
  pairTargets_.fill(LayerTarget{-1, -1});
  for (QComboBox* box : findChildren<QComboBox*>()) box->setCurrentIndex(0);
  shownPairGroup_ = 0;
}

void SettingsDialog::SaveRuleSet() {
  QFileDialog chooser(this, QStringLiteral("変換ルールを保存"),
                      RuleSetFolder(), kRuleSetFilter);
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.setDefaultSuffix(QStringLiteral("dat"));
  chooser.selectFile(QStringLiteral("変換ルール.dat"));
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
  const QString path = chooser.selectedFiles().first();
  Settings ruleSet;
  ruleSet.rules = RulesShown();
  if (!SaveSettings(ToText(path), ruleSet)) {
    ShowErrorBox(this, QStringLiteral("変換ルールを保存できませんでした。\nファイル：%1\n"
                                      "書き込みのできるフォルダを選んで、もう一度保存して下さい。")
                           .arg(path));
  }
}

void SettingsDialog::LoadRuleSet() {
  QFileDialog chooser(this, QStringLiteral("変換ルールを開く"),
                      RuleSetFolder(), kRuleSetFilter);
  chooser.setAcceptMode(QFileDialog::AcceptOpen);
  chooser.setFileMode(QFileDialog::ExistingFile);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
  const QString path = chooser.selectedFiles().first();
  Settings ruleSet;
  const SettingsLoad load = LoadSettings(ToText(path), ruleSet);
  if (load.outcome != SettingsLoad::Loaded) {
    const QString why = load.outcome == SettingsLoad::NotSettings
                            ? QStringLiteral("変換ルールの%1行目が数値ではないか、ありません。").arg(load.badLine)
                            : QStringLiteral("ファイルを読み込めません。");
    ShowErrorBox(this, QStringLiteral("変換ルールのファイルではないため、開きませんでした。\nファイル：%1\n%2\n"
                                      "「保存」で作ったファイルか、設定ファイル（.dat）を選んで下さい。")
                           .arg(path, why));
    return;
  }
  // Shown only: the rules change when the user presses OK.
  ShowRules(ruleSet.rules);
}

}  // namespace stratomat
